/*
 * Places the authored radius, height and axis in world space under the object's transform.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

#include "platform/core/Transform.h"

namespace platform {

PhysicsShape CapsuleCollider::WorldShape() const {
  const Transform& t = transform();
  const Vector3 scale = glm::abs(t.lossyScale());
  const int a = static_cast<int>(axis);
  const float radiusScale = std::max(scale[(a + 1) % 3], scale[(a + 2) % 3]);
  const float r = capsuleRadius * radiusScale;
  // The segment between the cap centres: height 2 and radius 0.5 at scale 1 give 0.5. Heights
  // below the diameter clamp to 0, leaving a sphere.
  const float halfCore = std::max(0.0f, capsuleHeight * scale[a] * 0.5f - r);
  Vector3 localAxis(0.0f);
  localAxis[a] = 1.0f;
  const Vector3 c = t.TransformPoint(center());
  const Vector3 dir = t.rotation() * localAxis;
  return PhysicsShape::Capsule(c - dir * halfCore, c + dir * halfCore, r);
}

}  // namespace platform
