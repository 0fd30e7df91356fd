/*
 * Polls for a pointer press each frame and turns the first into a dismissal: the callback runs at
 * once, then the group fades to zero over half a second and the object is destroyed. Without a
 * canvas group it is destroyed straight away.
 */
#include "ui/JoystickTutorialPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"

void JoystickTutorialPanel::Describe(platform::Fields<JoystickTutorialPanel>& f) {
  f.Add("canvasGroup", &JoystickTutorialPanel::canvasGroup);
}

void JoystickTutorialPanel::Update() {
  const platform::Input* input = platform::Input::Current();
  if (input != nullptr && input->AnyPointerPressed()) Dismiss();
}

void JoystickTutorialPanel::Dismiss() {
  // Update keeps running during the fade, so further presses arrive here; the flag keeps the
  // callback and the tween from starting twice.
  if (isDismissing) return;
  isDismissing = true;
  if (panelDismissedAction) panelDismissedAction();
  platform::Ref<platform::ui::CanvasGroup> group = canvasGroup;
  if (!group) {
    platform::Destroy(gameObject());
    return;
  }
  platform::Tweens::To<float>([group] { return group ? group->alpha() : 0.0f; },
                              [group](float a) {
                                if (group) group->SetAlpha(a);
                              },
                              0.0f, 0.5f)
      .SetEase(platform::Ease::Linear)
      .SetLink(*this)
      .OnComplete([this] { platform::Destroy(gameObject()); });
}

void JoystickTutorialPanel::OnDestroy() { platform::Tweens::KillOwnedBy(*this); }
