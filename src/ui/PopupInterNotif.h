#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "ui/UIPanel.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

// "Ads in 2s": the short countdown before a regular interstitial. A plain
// panel, not a popup: it neither holds the interstitials nor counts as an
// open popup.
class PopupInterNotif : public UIPanel {
 public:
  static constexpr UiPanelType PanelId = UiPanelType::PopupInterNotif;
  static constexpr const char* TextFormat = "Ads in {}s";

  platform::Ref<platform::ui::Image> fill;
  platform::Ref<platform::ui::Text> timer;

  static void Describe(platform::Fields<PopupInterNotif>& f);
  // The panel last shown, while it lives.
  static PopupInterNotif* Instance() { return instance.Get(); }
  // Shows the countdown; `onClose` runs when it ends (after delay + 1 s).
  // False when there is no panel manager or template.
  static bool Show(std::function<void()> onClose, int delay);

  UiPanelType GetID() const override { return PanelId; }
  void Init(std::function<void()> onClose, int delay);

 protected:
  void OnDestroy() override;

 private:
  platform::Routine Countdown(int delay);

  static inline platform::Ref<PopupInterNotif> instance;
  std::function<void()> _onClose;
  platform::RoutineHandle countdown{};
};
