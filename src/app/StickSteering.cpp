/*
 * Turns the way to a target into a joystick deflection, with the camera's yaw taken out of its
 * direction. The stick keeps its last value between calls, so steering needs a fresh step as the
 * keeper moves.
 */
#include "app/StickSteering.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

using platform::Vector2;
using platform::Vector3;

bool StickSteering::SteerTowards(const Vector3& from, const Vector3& to, float cameraYawDegrees, float radius) {
  const Vector2 offset(to.x - from.x, to.z - from.z);
  const float distance = glm::length(offset);
  // With a radius of zero or more, this return also keeps a zero distance out of the division
  // below.
  if (distance <= radius) {
    LetGo();
    return true;
  }
  // Full push from EaseDistance outwards, then in proportion: 0.3 away gives half.
  stick = StickFor(offset / distance * std::min(1.0f, distance / EaseDistance), cameraYawDegrees);
  return false;
}

Vector2 StickSteering::StickFor(const Vector2& direction, float cameraYawDegrees) {
  // The keeper turns the stick by the camera's yaw; undo that turn.
  const platform::Quaternion toCamera = glm::inverse(platform::math::Euler(Vector3(0.0f, cameraYawDegrees, 0.0f)));
  const Vector3 local = toCamera * Vector3(direction.x, 0.0f, direction.y);
  return Vector2(local.x, local.z);
}

float StickSteering::MainCameraYaw() {
  const platform::Camera* camera = platform::Camera::main();
  return camera != nullptr ? camera->transform().eulerAngles().y : 0.0f;
}
