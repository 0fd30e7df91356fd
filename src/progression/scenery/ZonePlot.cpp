/*
 * Turns a plot's centre and size into world bounds, and marks an ordinary plot with four thin
 * strips when it wakes. Size is used as it stands, without the transform's rotation or scale.
 */
#include "progression/scenery/ZonePlot.h"

#include "agents/models/ModelParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"

using platform::PrimitiveShape;
using platform::Vector2;
using platform::Vector3;

void ZonePlot::Describe(platform::Fields<ZonePlot>& f) {
  f.Add("size", &ZonePlot::size)
      .Add("ground", &ZonePlot::ground)
      .Add("showLot", &ZonePlot::showLot)
      .Add("lotColor", &ZonePlot::lotColor);
}

// The result's y holds world z. A 2 by 2 plot at x = 10, z = 5 runs from (9, 4) to (11, 6).
Vector2 ZonePlot::WorldMin() const {
  const Vector3 p = Transform().position();
  return Vector2(p.x, p.z) - size * 0.5f;
}

Vector2 ZonePlot::WorldMax() const {
  const Vector3 p = Transform().position();
  return Vector2(p.x, p.z) + size * 0.5f;
}

void ZonePlot::Awake() {
  if (!showLot || ground) return;
  // A thin outline on the ground, above the paving, so the plan reads without covering the floor.
  constexpr float line = 0.12f;
  constexpr float y = 0.05f;
  // Moves each strip in by half its thickness, so its outer edge lies on the footprint: for size 2
  // the centre is at 0.94 and the strip covers 0.88 to 1.00.
  const float hx = size.x * 0.5f - line * 0.5f;
  const float hz = size.y * 0.5f - line * 0.5f;
  const PrimitiveShape across = PrimitiveShape::Box({size.x, 0.02f, line});
  // Shortened by both cross strips so the corners don't overlap; size.y has to exceed 0.24 for a
  // positive length.
  const PrimitiveShape along = PrimitiveShape::Box({line, 0.02f, size.y - 2.0f * line});
  Tamberlin::ModelParts::Part(gameObject(), "North", across, lotColor, Vector3(0.0f, y, hz));
  Tamberlin::ModelParts::Part(gameObject(), "South", across, lotColor, Vector3(0.0f, y, -hz));
  Tamberlin::ModelParts::Part(gameObject(), "East", along, lotColor, Vector3(hx, y, 0.0f));
  Tamberlin::ModelParts::Part(gameObject(), "West", along, lotColor, Vector3(-hx, y, 0.0f));
}
