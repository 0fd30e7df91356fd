#include "platform/ui/JoystickView.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

void JoystickView::SetParts(Joystick& joystick, RectTransform& ring, RectTransform& knob, CanvasGroup& group) {
  stick = &joystick;
  ringRect = &ring;
  knobRect = &knob;
  visibility = &group;
  UpdateReach();
}

void JoystickView::UpdateReach() {
  Joystick* j = stick.Get();
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  const UiSystem* ui = UiSystem::Current();
  if (j == nullptr || canvas == nullptr || ui == nullptr) return;
  j->SetRadius(radius *
               UiSystem::ScaleFactor(ui->ScreenSize(), canvas->referenceResolution(), canvas->matchWidthOrHeight()));
}

void JoystickView::LateUpdate() {
  Joystick* j = stick.Get();
  RectTransform* ring = ringRect.Get();
  RectTransform* knob = knobRect.Get();
  CanvasGroup* group = visibility.Get();
  if (j == nullptr || ring == nullptr || knob == nullptr || group == nullptr) return;
  UpdateReach();
  const RectTransform* self = gameObject().GetComponent<RectTransform>();
  const Canvas* canvas = self != nullptr ? self->canvas() : nullptr;
  const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  group->SetAlpha(j->IsHeld() ? 1.0f : 0.0f);
  if (!j->IsHeld()) return;
  // Both parts hang from the bottom-left corner, so screen pixels / scale place them.
  ring->SetAnchoredPosition(j->Origin() / scale);
  knob->SetAnchoredPosition(j->HandlePosition() / scale);
}

}  // namespace platform::ui
