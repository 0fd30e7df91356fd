/*
 * Switching a body component on or off makes the next trigger pass resolve every live collider's
 * body again.
 */
#include "platform/physics/PhysicsBody.h"

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace platform {

void PhysicsBody::OnEnable() {
  if (Physics* physics = Physics::Find()) physics->InvalidateBodies();
}

void PhysicsBody::OnDisable() {
  if (Physics* physics = Physics::Find()) physics->InvalidateBodies();
}

}  // namespace platform
