/*
 * Supplies a virtual camera's pose and lens size for blending, and registers the camera while it
 * is enabled.
 */
#include "platform/render/VirtualCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/render/CameraSystem.h"

namespace platform {

// Unclamped for position: from 2 to 6, t = 0.25 gives 3.
CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  return {a.position + (b.position - a.position) * t, glm::slerp(a.rotation, b.rotation, t),
          math::Lerp(a.orthographicSize, b.orthographicSize, t)};
}

// Computes the followed position afresh, so it is right even before UpdateFollow has moved the
// transform. Rotation is never taken from the target.
CameraState VirtualCamera::State() const {
  const Transform& t = transform();
  const Transform* target = follow.Get();
  return {target != nullptr ? target->position() + followOffset : t.position(), t.rotation(), lens.orthographicSize};
}

void VirtualCamera::UpdateFollow() {
  if (const Transform* target = follow.Get()) transform().SetPosition(target->position() + followOffset);
}

void VirtualCamera::OnEnable() {
  if (Engine* engine = Engine::Current()) activationStamp = engine->GetModule<CameraSystem>().Add(*this);
}

// FindModule allows for a camera system that no longer exists.
void VirtualCamera::OnDisable() {
  Engine* engine = Engine::Current();
  if (CameraSystem* system = engine == nullptr ? nullptr : engine->FindModule<CameraSystem>()) system->Remove(*this);
}

}  // namespace platform
