/*
 * Converts one box or plane from an object's local space into world-space build input. An obstacle
 * becomes the convex hull of its projected corners plus a height range, a level walkable piece
 * becomes a flat floor, and a tilted one becomes triangles. Each call appends to the input and
 * leaves what is already there.
 */
#include "platform/nav/NavMeshSource.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Transform.h"
#include "platform/nav/NavMeshBuilder.h"

namespace platform {
namespace {

// Positive when o, a, b turn left, negative for a right turn and zero when they lie on one line.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull of a handful of points (Andrew's monotone chain).
std::vector<Vector2> Hull(std::vector<Vector2> points) {
  std::sort(points.begin(), points.end(),
            [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vector2> hull(points.size() * 2);
  size_t k = 0;
  for (const Vector2& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  // Walks back for the upper chain, starting one before the last point because that one is already
  // in the hull. `lower` stops the popping from eating into the finished lower chain.
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  // The upper chain ends on the starting point again, so the duplicate is dropped.
  hull.resize(k > 1 ? k - 1 : k);
  return hull;
}

}  // namespace

void NavMeshSource::AppendTo(NavMeshBuildInput& input) const {
  const Transform& t = transform();
  const Vector3 h = localSize * 0.5f;
  const bool plane = sourceShape == Shape::Plane;
  auto corner = [&](float sx, float sy, float sz) {
    return t.TransformPoint(localCenter + Vector3(sx * h.x, plane ? 0.0f : sy * h.y, sz * h.z));
  };
  if (sourceKind == Kind::Obstacle) {
    NavMeshObstacleShape obstacle;
    std::vector<Vector2> points;
    obstacle.minY = std::numeric_limits<float>::max();
    obstacle.maxY = std::numeric_limits<float>::lowest();
    for (int i = 0; i < 8; ++i) {
      // The bits of i pick the signs: i = 5 is binary 101, giving +x, -y, +z. A plane ignores the
      // y sign, so its corners come in equal pairs that Hull reduces.
      const Vector3 p = corner(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
      points.emplace_back(p.x, p.z);
      obstacle.minY = std::min(obstacle.minY, p.y);
      obstacle.maxY = std::max(obstacle.maxY, p.y);
    }
    obstacle.footprint = Hull(std::move(points));
    input.obstacles.push_back(std::move(obstacle));
    return;
  }
  // Only the top of a box is walked on: Recast sees surfaces, not volumes,
  // so its sides and bottom would block nothing more.
  const Vector3 up = t.TransformDirection(math::Up);
  const float y = plane ? 0.0f : 1.0f;
  const Vector3 top[4] = {corner(-1, y, -1), corner(1, y, -1), corner(1, y, 1), corner(-1, y, 1)};
  // Passes tilts of up to about 0.8 degrees, facing up or down. Averaging the corner heights below
  // evens out that tilt.
  if (std::fabs(glm::normalize(up).y) > 0.9999f) {
    NavMeshFloorShape floor;
    floor.y = (top[0].y + top[1].y + top[2].y + top[3].y) * 0.25f;
    for (const Vector3& c : top) floor.outline.emplace_back(c.x, c.z);
    if (up.y > 0.0f) input.floors.push_back(std::move(floor));  // a floor facing down is walked on by no one
    return;
  }
  input.AddFace(top, 4, up);
}

}  // namespace platform
