/*
 * Turns the drags of one captured pointer into a direction that Input reads as an axis source. A
 * press fixes the origin, a drag recomputes the direction from it, and a release, cancel or
 * disable zeroes it.
 */
#include "platform/input/Joystick.h"

#include "platform/input/Input.h"

namespace platform {

void Joystick::OnEnable() {
  if (Input* input = Input::Current()) {
    input->AddPointerHandler(*this, Input::JoystickPriority);
    input->AddAxisSource(*this);
  }
}

void Joystick::OnDisable() {
  // Must come before the handler is removed, because RemovePointerHandler drops captures without a
  // cancel call.
  Release();
  if (Input* input = Input::Current()) {
    input->RemovePointerHandler(*this);
    input->RemoveAxisSource(*this);
  }
}

void Joystick::Release() {
  if (held) {
    if (Input* input = Input::Current()) input->ReleaseCaptures(*this);
  }
  // Covers the case where no Input is left to send the cancel.
  Reset();
}

bool Joystick::OnPointerDown(const PointerEvent& event) {
  if (held) return false;  // one finger steers; others fall through
  if (activeArea) {
    const Vector2& p = event.position;
    if (p.x < activeArea->min.x || p.y < activeArea->min.y || p.x > activeArea->max.x || p.y > activeArea->max.y) {
      return false;
    }
  }
  held = true;
  pointerId = event.pointerId;
  origin = event.position;
  direction = {0.0f, 0.0f};
  return true;
}

void Joystick::OnPointerDrag(const PointerEvent& event) {
  if (!held || event.pointerId != pointerId) return;
  Vector2 v = (event.position - origin) / radius;
  const float length = glm::length(v);
  if (length > 1.0f) v /= length;
  // Tests the length from before the clamp: at radius 60, a drag of 120 pixels right has length 2
  // and gives (1, 0).
  if (length < deadZone) v = {0.0f, 0.0f};
  direction = v;
}

void Joystick::OnPointerUp(const PointerEvent& event) {
  if (event.pointerId == pointerId) Reset();
}

void Joystick::OnPointerCancel(int id) {
  if (id == pointerId) Reset();
}

void Joystick::Reset() {
  held = false;
  pointerId = -1;
  direction = {0.0f, 0.0f};
}

}  // namespace platform
