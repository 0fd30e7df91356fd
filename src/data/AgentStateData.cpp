/*
 * Describes the player and staff records by the same two upgrade names. The change notifier of
 * each is left out, so it is not part of the described data.
 */
#include "data/AgentStateData.h"

namespace Tamberlin::Data {

void PlayerStateData::Describe(platform::Fields<PlayerStateData>& f) {
  f.Add("HandCapacityUpgradeState", &PlayerStateData::HandCapacityUpgradeState)
      .Add("MovementSpeedUpgradeState", &PlayerStateData::MovementSpeedUpgradeState);
}

void StaffStateData::Describe(platform::Fields<StaffStateData>& f) {
  f.Add("HandCapacityUpgradeState", &StaffStateData::HandCapacityUpgradeState)
      .Add("MovementSpeedUpgradeState", &StaffStateData::MovementSpeedUpgradeState);
}

}  // namespace Tamberlin::Data
