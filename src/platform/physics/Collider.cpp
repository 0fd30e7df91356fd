/*
 * Ties a collider's lifetime to the physics registry: enabling registers it, disabling unregisters
 * it and sends its exits.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Physics.h"

namespace platform {

Collider::~Collider() {
  // Normally unregistered by OnDisable; this guards colliders freed directly.
  if (registryIndex >= 0) {
    // Forget sends no exits, unlike Unregister.
    if (Physics* physics = Physics::Find()) physics->Forget(*this);
  }
}

int Collider::layer() const { return gameObject().layer(); }

GameObject& Collider::attachedBody() const {
  GameObject* b = body.Get();
  return b != nullptr ? *b : gameObject();
}

void Collider::OnEnable() { Physics::Get().Register(*this); }

void Collider::OnDisable() {
  // Find rather than Get, so shutting down does not create the module again.
  if (Physics* physics = Physics::Find()) physics->Unregister(*this);
}

}  // namespace platform
