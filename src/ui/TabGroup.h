#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/rx/Subject.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
class Transform;
template <class T>
class Fields;
}  // namespace platform

class TabButton;

// Tabs with one page each: selecting a tab shows its page and hides the
// others, then announces the tab's index.
class TabGroup : public VLBehaviour {
 public:
  platform::Ref<platform::Transform> tabButtonRoot;
  std::vector<platform::Ref<TabButton>> tabButtons;
  std::vector<platform::Ref<platform::GameObject>> tabPages;  // one per tab button

  static void Describe(platform::Fields<TabGroup>& f);

  // The index of the selected tab (no replay).
  platform::rx::Observable<int> TabSelected() const { return tabSelected.Observe(); }
  TabButton* SelectedTabButton() const { return selectedTabButton.Get(); }
  int SelectedIndex() const;

  // Always announces, even when `index` is already selected.
  void SelectTab(int index);
  // The tab after / before the selected one among its siblings, kept to the ends.
  void NextTab();
  void PreviousTab();
  // A click on one of the tabs; nothing happens when it is already selected.
  void OnTabClicked(TabButton& button);

 protected:
  void Awake() override;

 private:
  void Select(int index);
  void Step(int direction);

  platform::Ref<TabButton> selectedTabButton;
  platform::rx::Subject<int> tabSelected;
};
