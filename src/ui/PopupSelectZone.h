/*
 * Declares the zone-list popup, with rows and close buttons bound by Describe and a static
 * reference to the popup on show. OnAppear assigns the rows their index, while UpdateItemStates
 * refreshes them in place and relies on that having been done.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "ui/UIPopupPanel.h"
#include "ui/attention/AttentionHelper.h"

namespace platform::ui {
class Button;
}

class DynamicAttentionGroup;
class ZoneNavigationItem;

// The list of zones: row i shows zone i, with its progress, price, the way
// there and the idle income to collect.
class PopupSelectZone : public UIPopupPanel {
 public:
  static constexpr UiPanelType PanelId = UiPanelType::PopupSelectZone;
  static constexpr AttentionIDAttribute AttentionID{"5f3b9c2e-8d41-4a7e-b6f0-2c9e7a1d4b83"};

  // Order matters: a row's position becomes the zone index it is given.
  std::vector<platform::Ref<ZoneNavigationItem>> zoneNavigationItems;
  std::vector<platform::Ref<platform::ui::Button>> closeButtons;

  static void Describe(platform::Fields<PopupSelectZone>& f);
  static PopupSelectZone* Instance() { return instance.Get(); }
  static PopupSelectZone* Show();

  PopupSelectZone();
  ~PopupSelectZone() override;

  UiPanelType GetID() const override { return PanelId; }
  void OnAppear() override;
  void RegisterEvent() override;
  void UnregisterEvent() override;
  void Close() override;
  void UpdateItemStates();

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  static inline platform::Ref<PopupSelectZone> instance;
  // Owned by the popup. It is null until Awake and again after OnDestroy, which calls Dispose
  // before releasing it.
  std::unique_ptr<DynamicAttentionGroup> attentionGroup;
};
