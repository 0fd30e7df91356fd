/*
 * Picks the movement speed table and its saved level out of the zone's staff data for
 * StaffUpgradeRegion, which does the selling; either getter gives null when its source is missing.
 */
#include "player/StaffMovementSpeedUpgradeRegion.h"

#include "data/AgentStateData.h"
#include "data/StaffConfigGroup.h"
#include "platform/data/Fields.h"

void StaffMovementSpeedUpgradeRegion::Describe(platform::Fields<StaffMovementSpeedUpgradeRegion>& f) { f.Base<StaffUpgradeRegion>(); }

const UpgradeConfig* StaffMovementSpeedUpgradeRegion::GetUpgradeConfig() const {
  const StaffUpgradeConfigEntry* tables = ZoneTables();
  // Points into the configuration's own entry, not at a copy.
  return tables != nullptr ? &tables->MovementSpeedUpgradeConfig : nullptr;
}

Tamberlin::Data::UpgradeState* StaffMovementSpeedUpgradeRegion::GetUpgradeState() const {
  Tamberlin::Data::StaffStateData* state = StaffState();
  return state != nullptr ? state->MovementSpeedUpgradeState.get() : nullptr;
}
