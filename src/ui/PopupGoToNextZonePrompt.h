/*
 * A popup holding a one-shot action supplied by its caller. Show puts it up with no action,
 * Initialize hands over the amount and the action, and Travel uses the action up.
 */
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "ui/UIPopupPanel.h"

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

// Asks whether to travel on now: shows the least money the next zone asks
// for, stays or travels.
class PopupGoToNextZonePrompt : public UIPopupPanel {
 public:
  static constexpr UiPanelType PanelId = UiPanelType::PopupGoToNextZonePrompt;

  std::vector<platform::Ref<platform::ui::Button>> closeButtons;
  platform::Ref<platform::ui::Text> minimumMoneyLabel;
  platform::Ref<platform::ui::Button> stayButton;
  platform::Ref<platform::ui::Button> travelButton;

  static void Describe(platform::Fields<PopupGoToNextZonePrompt>& f);
  // Null before the first showing and again once the prompt has closed.
  static PopupGoToNextZonePrompt* Instance() { return instance.Get(); }
  static PopupGoToNextZonePrompt* Show();

  UiPanelType GetID() const override { return PanelId; }
  void Init();
  // An empty `travelAction` is allowed: travelling then merely closes the prompt.
  void Initialize(int minimumMoney, std::function<void()> travelAction);
  void OnAppear() override;
  void RegisterEvent() override;
  void UnregisterEvent() override;
  void Close() override;
  void Travel();

 protected:
  void OnDestroy() override;

 private:
  static inline platform::Ref<PopupGoToNextZonePrompt> instance;
  // Empty between Init and Initialize, and again after Travel.
  std::function<void()> onTravelAction;
};
