/*
 * Keeps a row of tabs and their pages in step. Clicks, SelectTab and next/previous steps all end
 * in Select, which updates every tab and page, stores the selected button and then sends the
 * index. The selection is stored as a button reference, and SelectedIndex searches the list for
 * it.
 */
#include "ui/TabGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/TabButton.h"

void TabGroup::Describe(platform::Fields<TabGroup>& f) {
  f.Add("tabButtonRoot", &TabGroup::tabButtonRoot)
      .Add("tabButtons", &TabGroup::tabButtons)
      .Add("tabPages", &TabGroup::tabPages);
}

void TabGroup::Awake() {
  for (const auto& button : tabButtons) {
    // Makes clicks on the listed tabs come to this group, whatever group they were set to before.
    if (TabButton* b = button.Get()) b->tabGroup = this;
  }
  selectedTabButton.Reset();
}

int TabGroup::SelectedIndex() const {
  for (size_t i = 0; i < tabButtons.size(); ++i) {
    // The first test skips empty slots, which could otherwise match an empty selection.
    if (tabButtons[i] && tabButtons[i] == selectedTabButton) return static_cast<int>(i);
  }
  return -1;
}

// An index outside the list, such as -1, deselects all tabs, hides their pages and clears the
// selection, yet is still announced. Pages are matched by position, and a tab without a page is
// allowed.
void TabGroup::Select(int index) {
  for (size_t i = 0; i < tabButtons.size(); ++i) {
    const bool selected = static_cast<int>(i) == index;
    if (TabButton* b = tabButtons[i].Get()) b->SetSelected(selected);
    if (i < tabPages.size()) {
      if (platform::GameObject* page = tabPages[i].Get()) page->SetActive(selected);
    }
  }
  selectedTabButton = index >= 0 && index < static_cast<int>(tabButtons.size()) ? tabButtons[static_cast<size_t>(index)]
                                                                                : platform::Ref<TabButton>();
  // Sent last, so that a listener asking for the selected tab gets the new one.
  tabSelected.OnNext(index);
}

void TabGroup::SelectTab(int index) { Select(index); }

void TabGroup::OnTabClicked(TabButton& button) {
  if (selectedTabButton == &button) return;
  for (size_t i = 0; i < tabButtons.size(); ++i) {
    if (tabButtons[i] == &button) {
      Select(static_cast<int>(i));
      return;
    }
  }
}

void TabGroup::Step(int direction) {
  if (tabButtons.empty()) return;
  // Order by place among the siblings, as the tabs are laid out.
  std::vector<size_t> order(tabButtons.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  auto sibling = [this](size_t i) {
    TabButton* b = tabButtons[i].Get();
    return b != nullptr ? b->transform().GetSiblingIndex() : 0;
  };
  // Suppose tabs 0, 1, 2 have sibling places 2, 0, 1: the order becomes 1, 2, 0. With tab 2
  // selected the position is 1, and a step of +1 gives position 2, which is tab 0. The stable sort
  // keeps list order for equal places.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return sibling(a) < sibling(b); });
  const int selected = SelectedIndex();
  int position = 0;
  for (size_t p = 0; p < order.size(); ++p) {
    if (static_cast<int>(order[p]) == selected) position = static_cast<int>(p);
  }
  // At either end the position stays put, but Select still runs and announces the same tab again.
  position = std::clamp(position + direction, 0, static_cast<int>(order.size()) - 1);
  Select(static_cast<int>(order[static_cast<size_t>(position)]));
}

void TabGroup::NextTab() { Step(1); }
void TabGroup::PreviousTab() { Step(-1); }
