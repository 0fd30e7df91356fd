/*
 * Copies the world positions of scene points into the gameplay hub once, on waking. The hub must
 * already exist by then, and it receives plain positions, so a point moved later doesn't change
 * what it holds.
 */
#include "progression/scenery/ZoneWaypoints.h"

#include "core/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"

void ZoneWaypoints::Describe(platform::Fields<ZoneWaypoints>& f) {
  f.Add("staffIdlePoints", &ZoneWaypoints::staffIdlePoints)
      .Add("moneyThiefEscapePoints", &ZoneWaypoints::moneyThiefEscapePoints)
      .Add("animalThiefEscapePoints", &ZoneWaypoints::animalThiefEscapePoints);
}

namespace {

// References that resolve to nothing are skipped, so the result can be shorter than the input and
// later entries move up.
std::vector<platform::Vector3> Positions(const std::vector<platform::Ref<platform::Transform>>& points) {
  std::vector<platform::Vector3> positions;
  for (const auto& point : points) {
    if (const platform::Transform* t = point.Get()) positions.push_back(t->position());
  }
  return positions;
}

}  // namespace

void ZoneWaypoints::Awake() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) {
    platform::Log::Error("the zone waypoints '" + gameObject().Name() + "' have no zone hub to hand their points to");
    return;
  }
  // Each assignment replaces the hub's earlier list, so an empty list here clears it.
  hub->agentIdlePoints = Positions(staffIdlePoints);
  // Indexed by thief kind: money thieves first, then animal thieves.
  hub->thiefEscapePointsByType.resize(2);
  // The resize has to come first, as indexing doesn't create the two entries.
  hub->thiefEscapePointsByType[0].EscapePoints = Positions(moneyThiefEscapePoints);
  hub->thiefEscapePointsByType[1].EscapePoints = Positions(animalThiefEscapePoints);
}
