/*
 * Forwards clicks to the tab group and swaps two layers when told to. Awake hooks up the button on
 * the same object, if there is one.
 */
#include "ui/TabButton.h"

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/TabGroup.h"

void TabButton::Describe(platform::Fields<TabButton>& f) {
  f.Add("tabGroup", &TabButton::tabGroup)
      .Add("normalLayer", &TabButton::normalLayer)
      .Add("selectedLayer", &TabButton::selectedLayer);
}

void TabButton::Awake() {
  if (auto* button = GetComponent<platform::ui::Button>()) button->onClick().AddListener(*this, [this] { OnClick(); });
}

// Changes this tab's look and flag alone; the group keeps its own record of the selection.
void TabButton::SetSelected(bool selected) {
  selectedState = selected;
  if (platform::GameObject* layer = selectedLayer.Get()) layer->SetActive(selected);
  if (platform::GameObject* layer = normalLayer.Get()) layer->SetActive(!selected);
}

// Doesn't select directly, so that the group can switch the other tabs and pages too.
void TabButton::OnClick() {
  if (TabGroup* group = tabGroup.Get()) group->OnTabClicked(*this);
}
