/*
 * Declares the popup whose upgrade rows, tab group and close buttons are bound by Describe and
 * driven by the event hooks. One static reference tracks the popup last shown, and Close or
 * OnDestroy clears it.
 */
#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/rx/CompositeDisposable.h"
#include "ui/UIPopupPanel.h"

namespace platform::ui {
class Button;
}

class TabGroup;
class UpgradeItem;

// The keeper's upgrades: walking speed and how much it carries.
class PopupPlayerManage : public UIPopupPanel {
 public:
  static constexpr UiPanelType PanelId = UiPanelType::PopupPlayerManage;

  std::vector<platform::Ref<platform::ui::Button>> closeButtons;
  platform::Ref<TabGroup> tabGroup;
  std::vector<platform::Ref<UpgradeItem>> upgradeItems;

  static void Describe(platform::Fields<PopupPlayerManage>& f);
  static PopupPlayerManage* Instance() { return instance.Get(); }
  static PopupPlayerManage* Show();

  UiPanelType GetID() const override { return PanelId; }
  void OnAppear() override;
  void RegisterEvent() override;
  void UnregisterEvent() override;
  void Close() override;
  void RefreshUpgradeItems();
  int RefreshCount() const { return refreshes; }

 protected:
  void OnDestroy() override;

 private:
  static inline platform::Ref<PopupPlayerManage> instance;
  // Holds the row, tab and money subscriptions, whose callbacks capture this. The close buttons
  // keep their listeners themselves.
  platform::rx::CompositeDisposable eventSubscriptions;
  // Counts calls to RefreshUpgradeItems, not rows updated, so a call with an empty list still adds
  // one.
  int refreshes = 0;
};
