/*
 * Shows the staff popup of one zone, with rows to hire and rows to upgrade. Show maps the zone
 * number to a panel type and takes that panel from the GUI manager; OnAppear then selects tab 0 or
 * refreshes both lists. Once events are registered, a row's change refreshes its own list, a tab
 * selection refreshes that tab's list, and settled money changes refresh both.
 */
#include "ui/PopupStaffManage.h"

#include "core/GameplayManager.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "ui/GUIManager.h"
#include "ui/StaffHireItem.h"
#include "ui/TabButton.h"
#include "ui/TabGroup.h"
#include "ui/UpgradeItem.h"

void PopupStaffManage::Describe(platform::Fields<PopupStaffManage>& f) {
  f.Base<UIPopupPanel>()
      .Add("popupID", &PopupStaffManage::popupID)
      .Add("closeButtons", &PopupStaffManage::closeButtons)
      .Add("tabGroup", &PopupStaffManage::tabGroup)
      .Add("hireItems", &PopupStaffManage::hireItems)
      .Add("upgradeItems", &PopupStaffManage::upgradeItems);
}

PopupStaffManage* PopupStaffManage::Show(int zone) {
  GUIManager* gui = GUIManager::DirectInstance();
  // The range test comes before the cast to size_t, which would turn a negative zone into a huge
  // index. With three entries, zones 0 to 2 pass, while -1 and 3 give null.
  if (gui == nullptr || zone < 0 || zone >= static_cast<int>(gameplaySceneToPopupIDMap.size())) return nullptr;
  auto* popup = dynamic_cast<PopupStaffManage*>(gui->NewPanel(gameplaySceneToPopupIDMap[static_cast<size_t>(zone)]));
  if (popup == nullptr) return nullptr;
  instance = popup;
  popup->OnAppear();
  return popup;
}

void PopupStaffManage::OnAppear() {
  UIPopupPanel::OnAppear();
  if (TabGroup* tabs = tabGroup.Get()) {
    tabs->SelectTab(0);
  } else {
    // With no tab group there is no selection to choose a list, so both are brought up to date.
    RefreshHireItems();
    RefreshUpgradeItems();
  }
}

void PopupStaffManage::RefreshHireItems() {
  for (const auto& ref : hireItems) {
    if (StaffHireItem* item = ref.Get()) item->UpdateState();
  }
}

void PopupStaffManage::RefreshUpgradeItems() {
  for (const auto& ref : upgradeItems) {
    if (UpgradeItem* item = ref.Get()) item->UpdateState();
  }
}

void PopupStaffManage::RegisterEvent() {
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().AddListener(*this, [this] { Close(); });
  }
  for (const auto& ref : hireItems) {
    if (StaffHireItem* item = ref.Get()) {
      // One row's change updates all hire rows but leaves the upgrade rows alone.
      eventSubscriptions.Add(item->StateChanged().Subscribe([this] { RefreshHireItems(); }));
    }
  }
  for (const auto& ref : upgradeItems) {
    if (UpgradeItem* item = ref.Get()) {
      eventSubscriptions.Add(item->StateChanged().Subscribe([this] { RefreshUpgradeItems(); }));
    }
  }
  if (TabGroup* tabs = tabGroup.Get()) {
    eventSubscriptions.Add(tabs->TabSelected().Subscribe([this](int tab) {
      // Tab 0 holds the hire rows and tab 1 the upgrade rows; another index refreshes neither.
      if (tab == 0) RefreshHireItems();
      if (tab == 1) RefreshUpgradeItems();
    }));
  }
  if (GameplayManager* hub = GameplayManager::Instance()) {
    // Skip(1) passes over the first value delivered, and the throttle waits for a quiet second:
    // three changes 0.3 seconds apart give one refresh, a second after the third.
    eventSubscriptions.Add(hub->Data().MoneyObservable().Skip(1).Throttle(1.0f).Subscribe([this] {
      RefreshHireItems();
      RefreshUpgradeItems();
    }));
  }
}

void PopupStaffManage::UnregisterEvent() {
  eventSubscriptions.Clear();
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().RemoveListeners(*this);
  }
}

void PopupStaffManage::Close() {
  UIPopupPanel::Close();
  // The zones' popups share this one reference, so the test keeps a closing popup from clearing
  // the entry of another zone's popup shown since.
  if (instance == this) instance.Reset();
}

void PopupStaffManage::OnDestroy() {
  if (instance == this) instance.Reset();
  UIPopupPanel::OnDestroy();
}
