/*
 * Builds an arch out of primitive parts when the object wakes, and adds one navigation obstacle
 * per pillar. All offsets are relative to the gate's own object. Width, height and colours are
 * read once in Awake, so they must hold their final values by then.
 */
#include "progression/scenery/ZoneGate.h"

#include "agents/models/ModelParts.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/nav/NavMeshSource.h"

using platform::PrimitiveShape;
using platform::Vector3;
using Tamberlin::ModelParts;

void ZoneGate::Describe(platform::Fields<ZoneGate>& f) {
  f.Add("width", &ZoneGate::width)
      .Add("height", &ZoneGate::height)
      .Add("pillarColor", &ZoneGate::pillarColor)
      .Add("beamColor", &ZoneGate::beamColor)
      .Add("signColor", &ZoneGate::signColor)
      .Add("flagColor", &ZoneGate::flagColor);
}

void ZoneGate::Awake() {
  platform::GameObject& self = gameObject();
  // Pillars are centred on the half width: a width of 3.4 puts them at x = -1.7 and 1.7, which
  // leaves 3.4 - 0.45 = 2.95 between their faces.
  const float hx = width * 0.5f;
  for (float side : {-1.0f, 1.0f}) {
    const Vector3 base(side * hx, 0.0f, 0.0f);
    platform::GameObject& pillar =
        ModelParts::Part(self, "Pillar", PrimitiveShape::RoundedBox({0.45f, height, 0.45f}, 0.06f), pillarColor,
                         base + Vector3(0.0f, height * 0.5f, 0.0f));
    (void)pillar;
    ModelParts::Part(self, "PillarCap", PrimitiveShape::RoundedBox({0.6f, 0.14f, 0.6f}, 0.04f), beamColor,
                     base + Vector3(0.0f, height + 0.05f, 0.0f));
    ModelParts::Part(self, "FlagPole", PrimitiveShape::Cylinder(0.025f, 0.7f, 6), pillarColor,
                     base + Vector3(0.0f, height + 0.45f, 0.0f));
    // The shift of 0.17 is half the flag's 0.34 width, so its inner edge meets the pole and both
    // flags point outward.
    ModelParts::Part(self, "Flag", PrimitiveShape::Box({0.34f, 0.2f, 0.02f}), flagColor,
                     base + Vector3(side * 0.17f, height + 0.68f, 0.0f));
    // Matches the pillar's box and centre. One obstacle for the whole arch would also block the
    // passage.
    auto& obstacle = self.AddComponent<platform::NavMeshSource>();
    obstacle.SetKind(platform::NavMeshSource::Kind::Obstacle);
    obstacle.SetCenter(base + Vector3(0.0f, height * 0.5f, 0.0f));
    obstacle.SetSize({0.45f, height, 0.45f});
  }
  ModelParts::Part(self, "Beam", PrimitiveShape::RoundedBox({width + 0.3f, 0.22f, 0.3f}, 0.05f), beamColor,
                   {0.0f, height - 0.15f, 0.0f});
  ModelParts::Part(self, "Sign", PrimitiveShape::RoundedBox({width * 0.7f, 0.55f, 0.1f}, 0.08f), signColor,
                   {0.0f, height + 0.28f, -0.05f});
}
