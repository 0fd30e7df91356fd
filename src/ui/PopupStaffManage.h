/*
 * Declares one popup class that serves several zones. The zone number picks a panel type from a
 * constant table, while the popup reports its type from a bound field, so the same code works with
 * each zone's template.
 */
#pragma once

#include <array>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/UIPopupPanel.h"

namespace platform::ui {
class Button;
}

class StaffHireItem;
class TabGroup;
class UpgradeItem;

// The staff of one zone: a hire tab and an upgrade tab. Each zone has its own
// panel type and template.
class PopupStaffManage : public UIPopupPanel {
 public:
  // The index is the zone number: 0 gives carnivore, 1 herbivore and 2 marine. A new zone needs an
  // entry here and a larger array size, and Show's range test follows from that.
  static constexpr std::array<UiPanelType, 3> gameplaySceneToPopupIDMap = {
      UiPanelType::PopupStaffCarnivore, UiPanelType::PopupStaffHerbivore, UiPanelType::PopupStaffMarine};

  // Set per template through Describe, since GetID has no single class constant to return. The
  // default is the table's entry for zone 0.
  UiPanelType popupID = UiPanelType::PopupStaffCarnivore;
  std::vector<platform::Ref<platform::ui::Button>> closeButtons;
  platform::Ref<TabGroup> tabGroup;
  std::vector<platform::Ref<StaffHireItem>> hireItems;
  std::vector<platform::Ref<UpgradeItem>> upgradeItems;

  static void Describe(platform::Fields<PopupStaffManage>& f);
  static PopupStaffManage* Instance() { return instance.Get(); }
  static PopupStaffManage* Show(int zone);

  UiPanelType GetID() const override { return popupID; }
  void OnAppear() override;
  void RegisterEvent() override;
  void UnregisterEvent() override;
  void Close() override;
  void RefreshHireItems();
  void RefreshUpgradeItems();

 protected:
  void OnDestroy() override;

 private:
  static inline platform::Ref<PopupStaffManage> instance;
  platform::rx::CompositeDisposable eventSubscriptions;
};
