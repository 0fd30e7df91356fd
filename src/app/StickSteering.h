#pragma once

#include "platform/core/Math.h"
#include "platform/input/PointerHandler.h"

// Walks the keeper as a thumb on the joystick would, for play tests and the
// autoplay bot. The game reads it as one more joystick: add it with
// Input::AddAxisSource, and remove it before whichever of the two goes first.
class StickSteering : public platform::AxisSource {
 public:
  // Within this distance the stick eases off, so one frame's stride does not
  // overshoot the target.
  static constexpr float EaseDistance = 0.6f;

  platform::Vector2 AxisValue() const override { return stick; }
  platform::Vector2 Value() const { return stick; }
  void Hold(const platform::Vector2& value) { stick = value; }
  void LetGo() { stick = platform::Vector2(0.0f); }

  // One steering step: points the stick from `from` towards `to` (heights
  // ignored), turned so that the keeper, which reads the stick relative to a
  // camera yawed by `cameraYawDegrees`, walks straight at it. True, with the
  // stick let go, once within `radius`.
  bool SteerTowards(const platform::Vector3& from, const platform::Vector3& to, float cameraYawDegrees, float radius);

  // The stick deflection that walks along the world direction (x, z) under a
  // camera yawed by `cameraYawDegrees`; its length is that of `direction`.
  static platform::Vector2 StickFor(const platform::Vector2& direction, float cameraYawDegrees);
  // The yaw of the main camera in degrees, 0 without one.
  static float MainCameraYaw();

 private:
  platform::Vector2 stick{0.0f};
};
