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
  const UiSystem* ui = UiSystem::Current();
  if (j == nullptr || ui == nullptr) return;
  // The canvas is looked up once; the search walks the parents with casts.
  if (owningCanvas.Get() == nullptr) {
    if (Canvas* found = gameObject().GetComponentInParent<Canvas>()) owningCanvas = found;
  }
  const Canvas* canvas = owningCanvas.Get();
  if (canvas == nullptr) return;
  reachScreen = ui->ScreenSize();
  j->SetRadius(radius * UiSystem::ScaleFactor(reachScreen, canvas->referenceResolution(), canvas->matchWidthOrHeight()));
}

void JoystickView::LateUpdate() {
  Joystick* j = stick.Get();
  RectTransform* ring = ringRect.Get();
  RectTransform* knob = knobRect.Get();
  CanvasGroup* group = visibility.Get();
  if (j == nullptr || ring == nullptr || knob == nullptr || group == nullptr) return;
  // The reach follows the screen size, which the press of the next frame uses.
  if (const UiSystem* ui = UiSystem::Current(); ui != nullptr && ui->ScreenSize() != reachScreen) UpdateReach();
  const bool held = j->IsHeld();
  const float alpha = held ? 1.0f : 0.0f;
  if (group->alpha() != alpha) group->SetAlpha(alpha);
  if (!held) return;
  const Canvas* canvas = owningCanvas.Get();
  const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
  // Both parts hang from the bottom-left corner, so screen pixels / scale place them.
  ring->SetAnchoredPosition(j->Origin() / scale);
  knob->SetAnchoredPosition(j->HandlePosition() / scale);
}

}  // namespace platform::ui
