/*
 * Places a local box in the world, using the absolute scale so that mirrored objects keep positive
 * half extents.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/Transform.h"

namespace platform {

PhysicsShape BoxCollider::WorldShape() const {
  const Transform& t = transform();
  return PhysicsShape::Box(t.TransformPoint(center()), t.rotation(), boxSize * 0.5f * glm::abs(t.lossyScale()));
}

}  // namespace platform
