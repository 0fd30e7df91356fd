/*
 * Turns a view-projection matrix into six inward-facing planes and tests points, spheres and boxes
 * against them. A test fails once a single plane has the whole shape on its outer side, so a shape
 * outside near a corner can still pass.
 */
#include "platform/render/Frustum.h"

namespace platform {

Frustum Frustum::FromViewProjection(const Matrix4& m) {
  // Rows of the matrix (glm is column-major: m[column][row]).
  auto row = [&m](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // Clip space keeps -w <= x, so x + w >= 0 gives r3 + r0 as the left plane. The order must match
  // Side.
  const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  Frustum f;
  for (int i = 0; i < 6; ++i) {
    // Scaling normal and distance alike makes SignedDistance a true length, which the sphere test
    // compares with the radius.
    const Vector3 n(raw[i]);
    const float len = glm::length(n);
    f.planes[i].normal = len > 0.0f ? n / len : n;
    f.planes[i].distance = len > 0.0f ? raw[i].w / len : raw[i].w;
  }
  return f;
}

bool Frustum::Contains(const Vector3& point) const {
  for (const Plane& p : planes) {
    if (p.SignedDistance(point) < 0.0f) return false;
  }
  return true;
}

bool Frustum::Intersects(const BoundingSphere& sphere) const {
  for (const Plane& p : planes) {
    if (p.SignedDistance(sphere.position) < -sphere.radius) return false;
  }
  return true;
}

bool Frustum::Intersects(const Bounds& b) const {
  for (const Plane& p : planes) {
    // The box corner furthest along the plane normal.
    const Vector3 positive(p.normal.x >= 0 ? b.max.x : b.min.x, p.normal.y >= 0 ? b.max.y : b.min.y,
                           p.normal.z >= 0 ? b.max.z : b.min.z);
    if (p.SignedDistance(positive) < 0.0f) return false;
  }
  return true;
}

}  // namespace platform
