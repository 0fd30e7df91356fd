/*
 * Each frame closes part of the gap between the camera and the followed point plus `offset`. Other
 * components widen the public follow area while the zone runs, so the limits are read afresh on
 * each call.
 */
#include "progression/CameraController.h"

#include <algorithm>

#include "platform/core/Time.h"

void CameraController::Awake() {
  instance = platform::Ref<CameraController>(this);
  // Measured from the clamped point, so a camera placed over a target outside the area doesn't
  // slide away on its first frame.
  if (targetFollow.Get() != nullptr) offset = transform().position() - FollowedPoint();
  originOffset = offset;
}

platform::Vector3 CameraController::FollowedPoint() const {
  const platform::Transform* target = targetFollow.Get();
  // Adding `offset` to this gives back the camera's own position.
  if (target == nullptr) return transform().position() - offset;
  platform::Vector3 point = target->position();
  if (limitFollowArea) {
    // The inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires: with min 4 and max 1, x is held at 4.
    point.x = std::clamp(point.x, followAreaMin.x, std::max(followAreaMin.x, followAreaMax.x));
    point.z = std::clamp(point.z, followAreaMin.y, std::max(followAreaMin.y, followAreaMax.y));
  }
  return point;
}

void CameraController::LateUpdate() {
  if (targetFollow.Get() == nullptr) return;
  // Exponential approach; a large speed × step lands exactly on the goal.
  const float t = platform::math::Clamp01(platform::Time::deltaTime() * transitionSpeed);
  const platform::Vector3 position = transform().position();
  transform().SetPosition(position + (FollowedPoint() + offset - position) * t);
}

void CameraController::Describe(platform::Fields<CameraController>& f) {
  f.Add("targetFollow", &CameraController::targetFollow)
      .Add("transitionSpeed", &CameraController::transitionSpeed)
      .Add("limitFollowArea", &CameraController::limitFollowArea)
      .Add("followAreaMin", &CameraController::followAreaMin)
      .Add("followAreaMax", &CameraController::followAreaMax);
}
