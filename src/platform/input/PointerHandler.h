#pragma once

#include "platform/core/Math.h"

namespace platform {

// One pointer event. Positions are screen pixels of the game view with the
// origin at the bottom-left, y up.
struct PointerEvent {
  int pointerId = 0;  // Input::MousePointerId for the mouse, 1 and up for touches
  Vector2 position{0.0f};
  Vector2 pressPosition{0.0f};  // where this pointer went down
  Vector2 delta{0.0f};          // since this pointer's previous event
};

// Receives pointer presses routed by Input. Handlers are asked in priority
// order (lowest first); the first that takes a press captures that pointer and
// alone gets its drags and its release.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;

  // True to capture the pointer.
  virtual bool OnPointerDown(const PointerEvent& event) = 0;
  virtual void OnPointerDrag(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  // The capture ended without a release (focus lost, Input::ReleaseCaptures).
  virtual void OnPointerCancel(int /*pointerId*/) {}
  // Mouse wheel at `position`, `delta` in notches (y > 0 scrolls up); true when used.
  virtual bool OnScroll(const Vector2& /*position*/, const Vector2& /*delta*/) { return false; }
};

// Adds a direction to the "Horizontal" and "Vertical" axes (the joystick).
class AxisSource {
 public:
  virtual ~AxisSource() = default;
  virtual Vector2 AxisValue() const = 0;
};

}  // namespace platform
