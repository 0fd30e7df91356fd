#pragma once

#include <array>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace platform {

struct BoundingSphere {
  Vector3 position{0.0f};
  float radius = 0.0f;
};

// The six planes of a camera's view volume, normals pointing inwards.
class Frustum {
 public:
  struct Plane {
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
    float SignedDistance(const Vector3& p) const { return glm::dot(normal, p) + distance; }
  };
  enum Side { Left, Right, Bottom, Top, Near, Far };

  Frustum() = default;
  // From a view-projection matrix with OpenGL clip space (-w..w on every axis).
  static Frustum FromViewProjection(const Matrix4& viewProjection);

  bool Contains(const Vector3& point) const;
  // True when any part of the sphere may be inside (conservative at corners).
  bool Intersects(const BoundingSphere& sphere) const;
  bool Intersects(const Bounds& worldBounds) const;
  const Plane& GetPlane(Side side) const { return planes[side]; }

 private:
  std::array<Plane, 6> planes{};
};

}  // namespace platform
