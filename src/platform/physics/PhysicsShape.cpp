/*
 * Provides the geometry behind triggers and character movement for spheres, capsules and oriented
 * boxes. Overlaps orders a pair by kind and reduces it to a distance against radii, or to a
 * separating-axis test for two boxes. HorizontalPushOut and TopHeightAt serve the mover: the first
 * works on ground-plane footprints, the second finds where a box can be stood on. The functions
 * keep no state, and box code relies on the axes being unit length and perpendicular, as Box
 * builds them from a rotation.
 */
#include "platform/physics/PhysicsShape.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Serves both as the cutoff for degenerate lengths, squared or not, and as slack against rounding.
constexpr float Epsilon = 1e-6f;

Vector3 ClosestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
  const Vector3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  // A segment without length, such as the core of a capsule reduced to a sphere, would divide by
  // zero below.
  if (len2 < Epsilon) return a;
  const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
  return a + ab * t;
}

// Squared distance between segments p1q1 and p2q2 (Ericson, Real-Time Collision Detection 5.1.9).
float SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
  const Vector3 d1 = q1 - p1;
  const Vector3 d2 = q2 - p2;
  const Vector3 r = p1 - p2;
  const float a = glm::dot(d1, d1);
  const float e = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  float s = 0.0f;
  float t = 0.0f;
  if (a <= Epsilon && e <= Epsilon) return glm::dot(r, r);
  // The first segment is a point, so s stays 0 and only the second is searched.
  if (a <= Epsilon) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= Epsilon) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments have a near-zero denominator and many closest pairs; s = 0 picks one and
      // t follows from it.
      s = denom > Epsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      // The best t for the chosen s. If it falls outside 0..1 it is clamped, and s has to be
      // worked out again for that end point.
      t = (b * s + f) / e;
      if (t < 0.0f) {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1.0f) {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const Vector3 c1 = p1 + d1 * s;
  const Vector3 c2 = p2 + d2 * t;
  return glm::dot(c1 - c2, c1 - c2);
}

Vector3 ToBoxLocal(const PhysicsShape& box, const Vector3& p) {
  const Vector3 d = p - box.center;
  // Projecting on the three unit axes undoes the rotation, so the box becomes axis-aligned around
  // the origin.
  return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

// Whether segment ab (in box-local coordinates) passes through the box.
bool SegmentHitsBoxLocal(const Vector3& a, const Vector3& b, const Vector3& e) {
  float t0 = 0.0f;
  float t1 = 1.0f;
  const Vector3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    // Running parallel to this pair of faces, the segment is either between them all along or
    // misses the box.
    if (std::fabs(d[i]) < Epsilon) {
      if (a[i] < -e[i] || a[i] > e[i]) return false;
      continue;
    }
    // Entry and exit for this pair of faces: from -3 to 1 with half extent 1, they are 2 / 4 = 0.5
    // and 4 / 4 = 1. The box is hit if the ranges of all three axes share a stretch of 0..1.
    float ta = (-e[i] - a[i]) / d[i];
    float tb = (e[i] - a[i]) / d[i];
    // A segment running in the negative direction meets the far face first.
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

float SegmentBoxDistanceSq(const Vector3& a, const Vector3& b, const PhysicsShape& box) {
  const Vector3 la = ToBoxLocal(box, a);
  const Vector3 lb = ToBoxLocal(box, b);
  if (SegmentHitsBoxLocal(la, lb, box.halfExtents)) return 0.0f;
  // The distance to a convex volume is convex along the segment: a golden-section
  // search finds its minimum.
  auto distSq = [&](float t) {
    const Vector3 p = la + (lb - la) * t;
    // In box space, clamping gives the closest point of the box.
    const Vector3 q = glm::clamp(p, -box.halfExtents, box.halfExtents);
    return glm::dot(p - q, p - q);
  };
  // With this ratio one inner point of the old interval is also an inner point of the shrunken
  // one, so each round needs just one new distance.
  constexpr float Ratio = 0.6180339887f;
  float lo = 0.0f;
  float hi = 1.0f;
  float x1 = hi - Ratio * (hi - lo);
  float x2 = lo + Ratio * (hi - lo);
  float f1 = distSq(x1);
  float f2 = distSq(x2);
  // Each round keeps about 0.618 of the interval; after 40 it is about 4e-9 of the segment.
  for (int i = 0; i < 40; ++i) {
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - Ratio * (hi - lo);
      f1 = distSq(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + Ratio * (hi - lo);
      f2 = distSq(x2);
    }
  }
  // The search closes in on the ends without sampling them, so they are tested directly.
  return std::min({f1, f2, distSq(0.0f), distSq(1.0f)});
}

// Separating-axis test of two oriented boxes (Ericson 4.4.1).
bool BoxBox(const PhysicsShape& a, const PhysicsShape& b) {
  float r[3][3];
  float absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(a.axes[i], b.axes[j]);
      // Two nearly parallel edges give a cross product near zero, where both sides of the test
      // vanish and rounding could report a false gap. The added slack prevents that.
      absR[i][j] = std::fabs(r[i][j]) + Epsilon;
    }
  }
  const Vector3 d = b.center - a.center;
  const float t[3] = {glm::dot(d, a.axes[0]), glm::dot(d, a.axes[1]), glm::dot(d, a.axes[2])};
  const Vector3& ea = a.halfExtents;
  const Vector3& eb = b.halfExtents;
  // Face axes of a: the boxes are apart if the centre distance along one exceeds both projected
  // half sizes.
  for (int i = 0; i < 3; ++i) {
    const float ra = ea[i];
    const float rb = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
    if (std::fabs(t[i]) > ra + rb) return false;
  }
  // The same test on the face axes of b, with the centre offset rotated into b's frame.
  for (int j = 0; j < 3; ++j) {
    const float ra = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j];
    const float rb = eb[j];
    if (std::fabs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + rb) return false;
  }
  // The nine cross products of one edge from each box catch edge-to-edge gaps that no face axis
  // shows.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const float ra = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
      const float rb = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
      if (std::fabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

float Square(float v) { return v * v; }

Vector2 XZ(const Vector3& v) { return {v.x, v.z}; }

std::optional<Vector2> CirclePush(const Vector2& point, const Vector2& closest, float reach) {
  const Vector2 d = point - closest;
  const float dist2 = glm::dot(d, d);
  // Exact contact needs no push, so a circle just moved out is not reported again, rounding aside.
  if (dist2 >= reach * reach) return std::nullopt;
  const float dist = std::sqrt(dist2);
  // Centred exactly on the shape: any direction will do, pick a fixed one.
  const Vector2 normal = dist > Epsilon ? d / dist : Vector2(1.0f, 0.0f);
  // With reach 1 and distance 0.75, the push is 0.25 away from the closest point.
  return normal * (reach - dist);
}

int UpAxis(const PhysicsShape& box) {
  int best = 0;
  for (int i = 1; i < 3; ++i) {
    // Compares absolute values, so a box lying upside down keeps the same axis; ties go to the
    // lower index.
    if (std::fabs(box.axes[i].y) > std::fabs(box.axes[best].y)) best = i;
  }
  return best;
}

}  // namespace

PhysicsShape PhysicsShape::Sphere(const Vector3& center, float radius) {
  PhysicsShape s;
  s.kind = Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

PhysicsShape PhysicsShape::Capsule(const Vector3& a, const Vector3& b, float radius) {
  PhysicsShape s;
  s.kind = Kind::Capsule;
  s.segmentA = a;
  s.segmentB = b;
  s.center = (a + b) * 0.5f;
  s.radius = radius;
  return s;
}

PhysicsShape PhysicsShape::Box(const Vector3& center, const Quaternion& rotation, const Vector3& halfExtents) {
  PhysicsShape s;
  s.kind = Kind::Box;
  s.center = center;
  s.axes[0] = rotation * math::Right;
  s.axes[1] = rotation * math::Up;
  s.axes[2] = rotation * math::Forward;
  // A mirrored scale could make extents negative, which would invert the clamp ranges used later.
  s.halfExtents = glm::abs(halfExtents);
  return s;
}

Bounds PhysicsShape::bounds() const {
  switch (kind) {
    case Kind::Sphere:
      return Bounds::FromCenterExtents(center, Vector3(radius));
    case Kind::Capsule: {
      Bounds b{glm::min(segmentA, segmentB), glm::max(segmentA, segmentB)};
      return b.Expanded(radius);
    }
    case Kind::Box: {
      Vector3 e(0.0f);
      // Adds each axis's reach along x, y and z: a unit half-size box turned 45 degrees about y
      // reaches 0.707 + 0.707 = 1.414 in x.
      for (int i = 0; i < 3; ++i) e += glm::abs(axes[i]) * halfExtents[i];
      return Bounds::FromCenterExtents(center, e);
    }
  }
  return {};
}

Vector3 PhysicsShape::ClosestPoint(const Vector3& point) const {
  switch (kind) {
    case Kind::Sphere: {
      const Vector3 d = point - center;
      const float len = glm::length(d);
      // Points inside return unchanged, which also keeps the exact centre, with length 0, away
      // from the division.
      return len <= radius ? point : center + d * (radius / len);
    }
    case Kind::Capsule: {
      const Vector3 core = ClosestOnSegment(point, segmentA, segmentB);
      const Vector3 d = point - core;
      const float len = glm::length(d);
      return len <= radius ? point : core + d * (radius / len);
    }
    case Kind::Box: {
      // A point inside the box clamps to itself, so its distance to the box is 0.
      const Vector3 local = glm::clamp(ToBoxLocal(*this, point), -halfExtents, halfExtents);
      return center + axes[0] * local.x + axes[1] * local.y + axes[2] * local.z;
    }
  }
  return point;
}

bool Overlaps(const PhysicsShape& a, const PhysicsShape& b) {
  using Kind = PhysicsShape::Kind;
  // Swapping leaves just six combinations. The branches below rely on Kind being ordered sphere,
  // capsule, box.
  if (static_cast<int>(a.kind) > static_cast<int>(b.kind)) return Overlaps(b, a);
  if (a.kind == Kind::Sphere) {
    switch (b.kind) {
      case Kind::Sphere: {
        const Vector3 d = a.center - b.center;
        // Touching counts as overlapping in these distance tests, and comparing squares avoids a
        // root.
        return glm::dot(d, d) <= Square(a.radius + b.radius);
      }
      case Kind::Capsule: {
        const Vector3 d = a.center - ClosestOnSegment(a.center, b.segmentA, b.segmentB);
        return glm::dot(d, d) <= Square(a.radius + b.radius);
      }
      case Kind::Box: {
        const Vector3 d = a.center - b.ClosestPoint(a.center);
        return glm::dot(d, d) <= a.radius * a.radius;
      }
    }
  }
  if (a.kind == Kind::Capsule) {
    if (b.kind == Kind::Capsule) {
      return SegmentSegmentDistanceSq(a.segmentA, a.segmentB, b.segmentA, b.segmentB) <= Square(a.radius + b.radius);
    }
    return SegmentBoxDistanceSq(a.segmentA, a.segmentB, b) <= a.radius * a.radius;
  }
  return BoxBox(a, b);
}

std::optional<Vector2> HorizontalPushOut(const PhysicsShape& solid, const Vector2& point, float radius) {
  using Kind = PhysicsShape::Kind;
  switch (solid.kind) {
    case Kind::Sphere:
      return CirclePush(point, XZ(solid.center), radius + solid.radius);
    case Kind::Capsule: {
      const Vector2 a = XZ(solid.segmentA);
      const Vector2 ab = XZ(solid.segmentB) - a;
      const float len2 = glm::dot(ab, ab);
      // An upright capsule projects to a single point, so its lower limit of 0 stands in for a
      // division by zero.
      const float t = len2 < Epsilon ? 0.0f : std::clamp(glm::dot(point - a, ab) / len2, 0.0f, 1.0f);
      return CirclePush(point, a + ab * t, radius + solid.radius);
    }
    case Kind::Box: {
      // The footprint is the rectangle of the two horizontal axes; a tilted box
      // is approximated by its bounds.
      const int up = UpAxis(solid);
      Vector2 axis0;
      Vector2 axis1;
      Vector2 extents;
      // Only with one axis almost vertical do the other two lie flat enough to outline the
      // footprint.
      if (std::fabs(solid.axes[up].y) > 0.999f) {
        const int i0 = (up + 1) % 3;
        const int i1 = (up + 2) % 3;
        axis0 = glm::normalize(XZ(solid.axes[i0]));
        axis1 = glm::normalize(XZ(solid.axes[i1]));
        extents = {solid.halfExtents[i0], solid.halfExtents[i1]};
      } else {
        const Bounds b = solid.bounds();
        axis0 = {1.0f, 0.0f};
        axis1 = {0.0f, 1.0f};
        extents = {(b.max.x - b.min.x) * 0.5f, (b.max.z - b.min.z) * 0.5f};
      }
      const Vector2 d = point - XZ(solid.center);
      const Vector2 local{glm::dot(d, axis0), glm::dot(d, axis1)};
      const Vector2 clamped = glm::clamp(local, -extents, extents);
      // Clamping leaves an inside point bit for bit the same, so an exact comparison tells outside
      // from inside.
      if (clamped != local) {
        const Vector2 closest = XZ(solid.center) + axis0 * clamped.x + axis1 * clamped.y;
        return CirclePush(point, closest, radius);
      }
      // Centre inside the footprint: leave through the nearest side.
      const float depth0 = extents.x - std::fabs(local.x);
      const float depth1 = extents.y - std::fabs(local.y);
      // At local x 0.8 with extent 1, depth is 0.2; radius 0.35 makes the push 0.55 along the
      // positive axis, clearing the whole circle.
      if (depth0 < depth1) return axis0 * ((local.x < 0.0f ? -1.0f : 1.0f) * (depth0 + radius));
      return axis1 * ((local.y < 0.0f ? -1.0f : 1.0f) * (depth1 + radius));
    }
  }
  return std::nullopt;
}

std::optional<float> TopHeightAt(const PhysicsShape& box, float x, float z, float maxSlopeDegrees) {
  if (box.kind != PhysicsShape::Kind::Box) return std::nullopt;
  const int up = UpAxis(box);
  // Flipped when the axis points down, so the normal belongs to the face that is on top now.
  const Vector3 normal = box.axes[up] * (box.axes[up].y < 0.0f ? -1.0f : 1.0f);
  // The y of a unit normal is the cosine of the slope, so a smaller value means steeper than
  // allowed. The slack admits a face right at the limit.
  if (normal.y <= std::cos(glm::radians(maxSlopeDegrees)) - Epsilon) return std::nullopt;
  const Vector3 faceCenter = box.center + normal * box.halfExtents[up];
  // Solves the face's plane for y: with normal (0.6, 0.8, 0), one unit along x from the face
  // centre lies 0.75 lower.
  const float y = faceCenter.y - (normal.x * (x - faceCenter.x) + normal.z * (z - faceCenter.z)) / normal.y;
  const Vector3 onFace(x, y, z);
  for (int i = 0; i < 3; ++i) {
    if (i == up) continue;
    // The plane is endless, so the point must also lie within the face along its two side axes;
    // otherwise there is nothing to stand on here.
    if (std::fabs(glm::dot(onFace - faceCenter, box.axes[i])) > box.halfExtents[i] + Epsilon) return std::nullopt;
  }
  return y;
}

}  // namespace platform
