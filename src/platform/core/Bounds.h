/*
 * Stores a box as its two opposite corners and derives centre, size and half-size from them. The
 * tests and the size assume min does not exceed max on any axis.
 */
#pragma once

#include "platform/core/Math.h"

namespace platform {

// An axis-aligned box: world volumes of physics, local extents of meshes.
struct Bounds {
  Vector3 min{0.0f};
  Vector3 max{0.0f};

  static Bounds FromCenterExtents(const Vector3& center, const Vector3& halfExtents) {
    return {center - halfExtents, center + halfExtents};
  }
  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
  Vector3 extents() const { return (max - min) * 0.5f; }
  bool Intersects(const Bounds& o) const {
    // Boxes that merely touch count as intersecting.
    return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
           max.z >= o.min.z;
  }
  bool Contains(const Vector3& p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
  }
  void Encapsulate(const Vector3& p) {
    // A default box is the point at the origin, so growing one keeps the origin inside.
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Encapsulate(const Bounds& b) {
    min = glm::min(min, b.min);
    max = glm::max(max, b.max);
  }
  // Both sides move: an amount of 1 adds 2 to each dimension.
  Bounds Expanded(float amount) const { return {min - Vector3(amount), max + Vector3(amount)}; }
};

}  // namespace platform
