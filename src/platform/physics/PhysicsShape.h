#pragma once

#include <optional>

#include "platform/core/Bounds.h"
#include "platform/core/Math.h"

namespace platform {

// A collider's volume in world space: the common form the overlap tests and
// the character mover work on.
struct PhysicsShape {
  enum class Kind { Sphere, Capsule, Box };

  Kind kind = Kind::Sphere;
  Vector3 center{0.0f};    // sphere and box centre; capsule segment midpoint
  Vector3 segmentA{0.0f};  // capsule core segment
  Vector3 segmentB{0.0f};
  float radius = 0.0f;                                       // sphere and capsule
  Vector3 axes[3] = {math::Right, math::Up, math::Forward};  // box unit axes
  Vector3 halfExtents{0.0f};                                 // box, along its axes

  static PhysicsShape Sphere(const Vector3& center, float radius);
  static PhysicsShape Capsule(const Vector3& a, const Vector3& b, float radius);
  static PhysicsShape Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents);

  Bounds bounds() const;
  // Closest point of the volume to `point` (the point itself when inside).
  Vector3 ClosestPoint(const Vector3& point) const;
};

bool Overlaps(const PhysicsShape& a, const PhysicsShape& b);

// Horizontal push (x, z) that moves a circle of `radius` at `point` out of the
// footprint of `solid` seen from above; nullopt when they do not touch.
std::optional<Vector2> HorizontalPushOut(const PhysicsShape& solid, const Vector2& point, float radius);

// Height of a box's upward face above (x, z) when that face is no steeper
// than `maxSlopeDegrees` and covers the point.
std::optional<float> TopHeightAt(const PhysicsShape& box, float x, float z, float maxSlopeDegrees);

}  // namespace platform
