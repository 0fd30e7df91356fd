#include "progression/CameraController.h"

#include "platform/core/Time.h"

void CameraController::Awake() {
  instance = platform::Ref<CameraController>(this);
  if (const platform::Transform* target = targetFollow.Get()) offset = transform().position() - target->position();
  originOffset = offset;
}

void CameraController::LateUpdate() {
  const platform::Transform* target = targetFollow.Get();
  if (target == nullptr) return;
  // Exponential approach; a large speed × step lands exactly on the goal.
  const float t = platform::math::Clamp01(platform::Time::deltaTime() * transitionSpeed);
  const platform::Vector3 position = transform().position();
  transform().SetPosition(position + (target->position() + offset - position) * t);
}

void CameraController::Describe(platform::Fields<CameraController>& f) {
  f.Add("targetFollow", &CameraController::targetFollow).Add("transitionSpeed", &CameraController::transitionSpeed);
}
