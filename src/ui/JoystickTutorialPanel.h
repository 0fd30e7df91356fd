#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
namespace ui {
class CanvasGroup;
}
}  // namespace platform

// The steering hint of a new game: the first press anywhere dismisses it
// (once), it fades out and goes.
class JoystickTutorialPanel : public VLBehaviour {
 public:
  platform::Ref<platform::ui::CanvasGroup> canvasGroup;

  static void Describe(platform::Fields<JoystickTutorialPanel>& f);

  void SetPanelDismissedAction(std::function<void()> action) { panelDismissedAction = std::move(action); }
  bool IsDismissing() const { return isDismissing; }
  void Dismiss();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  bool isDismissing = false;
  std::function<void()> panelDismissedAction;
};
