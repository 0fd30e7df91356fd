/*
 * Builds a rectangular fence from primitives, with openings and optional navigation obstacles. On
 * waking, each side is cut into solid stretches by taking out its gaps, and each stretch is then
 * built on its own. Places along a side stay plain distances until PointOn turns them into local
 * points centred on the object. The build runs once, so the fields must be set before waking.
 */
#include "progression/scenery/Fence.h"

#include <algorithm>
#include <cmath>

#include "agents/models/ModelParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshSource.h"

using platform::PrimitiveShape;
using platform::Vector2;
using platform::Vector3;
using Tamberlin::ModelParts;

void FenceGap::Describe(platform::Fields<FenceGap>& f) {
  f.Add("side", &FenceGap::side).Add("offset", &FenceGap::offset).Add("width", &FenceGap::width);
}

void Fence::Describe(platform::Fields<Fence>& f) {
  f.Add("size", &Fence::size)
      .Add("style", &Fence::style)
      .Add("height", &Fence::height)
      .Add("postSpacing", &Fence::postSpacing)
      .Add("color", &Fence::color)
      .Add("railColor", &Fence::railColor)
      .Add("gaps", &Fence::gaps)
      .Add("blocksWalking", &Fence::blocksWalking);
}

namespace {

// Length of a side and the point of it at `t` (from its west or south end).
float SideLength(const Vector2& size, FenceSide side) {
  return side == FenceSide::North || side == FenceSide::South ? size.x : size.y;
}

Vector3 PointOn(const Vector2& size, FenceSide side, float t) {
  const float hx = size.x * 0.5f;
  const float hz = size.y * 0.5f;
  switch (side) {
    case FenceSide::North:
      return {-hx + t, 0.0f, hz};
    case FenceSide::South:
      return {-hx + t, 0.0f, -hz};
    case FenceSide::East:
      return {hx, 0.0f, -hz + t};
    case FenceSide::West:
      return {-hx, 0.0f, -hz + t};
  }
  return {};
}

}  // namespace

// With a side of 6 and one centred gap 1.6 wide, the cut is 2.2 to 3.8, which leaves (0, 2.2) and
// (3.8, 6). A side without gaps comes back as one stretch.
std::vector<Vector2> Fence::Stretches(FenceSide side) const {
  const float length = SideLength(size, side);
  std::vector<Vector2> cuts;
  for (const FenceGap& g : gaps) {
    if (g.side != side) continue;
    const float centre = length * 0.5f + g.offset;
    // Clamping stops a gap that overhangs a corner at the side's end; one wholly beyond the side
    // shrinks to an empty cut and removes nothing.
    cuts.push_back(
        {std::clamp(centre - g.width * 0.5f, 0.0f, length), std::clamp(centre + g.width * 0.5f, 0.0f, length)});
  }
  // The sweep below goes one way, so the cuts must come in order of their start.
  std::sort(cuts.begin(), cuts.end(), [](const Vector2& a, const Vector2& b) { return a.x < b.x; });
  std::vector<Vector2> stretches;
  float from = 0.0f;
  for (const Vector2& cut : cuts) {
    if (cut.x > from) stretches.push_back({from, cut.x});
    // Taking the larger end handles overlaps: after a cut of 1 to 4, one of 2 to 3 leaves the
    // position at 4.
    from = std::max(from, cut.y);
  }
  if (from < length) stretches.push_back({from, length});
  return stretches;
}

void Fence::Awake() {
  for (FenceSide side : {FenceSide::North, FenceSide::South, FenceSide::East, FenceSide::West}) {
    for (const Vector2& s : Stretches(side)) BuildStretch(side, s.x, s.y);
  }
}

void Fence::BuildStretch(FenceSide side, float from, float to) {
  const float length = to - from;
  if (length <= 0.01f) return;
  platform::GameObject& stretch = ModelParts::Pivot(gameObject(), "Stretch", Vector3(0.0f));
  const Vector3 a = PointOn(size, side, from);
  const Vector3 b = PointOn(size, side, to);
  const Vector3 mid = (a + b) * 0.5f;
  const bool alongX = side == FenceSide::North || side == FenceSide::South;
  // Swaps length and thickness for the east and west sides, so the sizes below read the same for
  // all four.
  auto along = [&](float w, float h, float d) { return alongX ? Vector3(w, h, d) : Vector3(d, h, w); };

  if (style == FenceStyle::Hedge) {
    ModelParts::Part(stretch, "Hedge", PrimitiveShape::RoundedBox(along(length, height, 0.55f), 0.18f), color,
                     mid + Vector3(0.0f, height * 0.5f, 0.0f));
    ModelParts::Part(stretch, "HedgeTop", PrimitiveShape::RoundedBox(along(length - 0.1f, 0.14f, 0.45f), 0.06f),
                     railColor, mid + Vector3(0.0f, height + 0.02f, 0.0f));
  } else {
    // Counts intervals, not posts: a stretch of 2.2 at 0.8 spacing rounds 2.75 to 3, giving four
    // posts about 0.73 apart. The minimum of one puts a post at both ends of a short stretch and
    // keeps the division below from being by zero.
    const int posts = std::max(1, static_cast<int>(std::round(length / postSpacing)));
    for (int i = 0; i <= posts; ++i) {
      const Vector3 at = a + (b - a) * (float(i) / float(posts));
      switch (style) {
        case FenceStyle::Log:
          // Logs are a tenth taller than the height; centring them at 0.55 of it keeps their feet
          // on the ground.
          ModelParts::Part(stretch, "Log", PrimitiveShape::Cylinder(0.11f, height * 1.1f, 7).Faceted(), color,
                           at + Vector3(0.0f, height * 0.55f, 0.0f));
          break;
        case FenceStyle::Rope:
          ModelParts::Part(stretch, "Bollard", PrimitiveShape::Cylinder(0.08f, height, 8), color,
                           at + Vector3(0.0f, height * 0.5f, 0.0f));
          ModelParts::Part(stretch, "Cap", PrimitiveShape::Sphere(0.09f, 7, 5), railColor,
                           at + Vector3(0.0f, height, 0.0f));
          break;
        case FenceStyle::Picket:
          ModelParts::Part(stretch, "Picket", PrimitiveShape::Box({0.09f, height, 0.05f}), color,
                           at + Vector3(0.0f, height * 0.5f, 0.0f), Vector3(0.0f, alongX ? 0.0f : 90.0f, 0.0f));
          ModelParts::Part(stretch, "Point", PrimitiveShape::Cone(0.065f, 0.12f, 4), color,
                           at + Vector3(0.0f, height + 0.05f, 0.0f));
          break;
        default:
          ModelParts::Part(stretch, "Post", PrimitiveShape::Cylinder(0.075f, height, 8), color,
                           at + Vector3(0.0f, height * 0.5f, 0.0f));
          ModelParts::Part(stretch, "Cap", PrimitiveShape::Sphere(0.085f, 8, 6), railColor,
                           at + Vector3(0.0f, height + 0.02f, 0.0f));
          break;
      }
    }
    if (style == FenceStyle::Rope) {
      ModelParts::Part(stretch, "Rope", PrimitiveShape::Box(along(length, 0.04f, 0.04f)), railColor,
                       mid + Vector3(0.0f, height * 0.75f, 0.0f));
    } else if (style != FenceStyle::Log) {
      // Rails sit at fractions of the height: 0.3 and 0.585 for the default 0.75.
      for (float y : {0.4f, 0.78f}) {
        ModelParts::Part(stretch, "Rail", PrimitiveShape::Box(along(length, 0.07f, 0.06f)),
                         style == FenceStyle::Picket ? color : railColor, mid + Vector3(0.0f, height * y, 0.0f));
      }
    }
  }
  if (blocksWalking) {
    auto& obstacle = stretch.AddComponent<platform::NavMeshSource>();
    obstacle.SetKind(platform::NavMeshSource::Kind::Obstacle);
    // The stretch's pivot lies at the fence's origin, so mid needs no conversion. The obstacle is
    // 0.3 thick whatever the style.
    obstacle.SetCenter(mid + Vector3(0.0f, height * 0.5f, 0.0f));
    obstacle.SetSize(along(length, height, 0.3f));
  }
}
