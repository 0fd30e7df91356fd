/*
 * Turns the collider's local centre and radius into a world-space sphere.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace platform {

PhysicsShape SphereCollider::WorldShape() const {
  const Transform& t = transform();
  const Vector3 scale = glm::abs(t.lossyScale());
  // The largest axis wins: scale (1, -3, 2) triples the radius.
  const float maxScale = std::max(scale.x, std::max(scale.y, scale.z));
  return PhysicsShape::Sphere(t.TransformPoint(center()), sphereRadius * maxScale);
}

}  // namespace platform
