/*
 * Picks the hand capacity table and its saved level out of the zone's staff data for
 * StaffUpgradeRegion, which does the selling; either getter gives null when its source is missing.
 */
#include "player/StaffHandCapacityUpgradeRegion.h"

#include "data/AgentStateData.h"
#include "data/StaffConfigGroup.h"
#include "platform/data/Fields.h"

void StaffHandCapacityUpgradeRegion::Describe(platform::Fields<StaffHandCapacityUpgradeRegion>& f) { f.Base<StaffUpgradeRegion>(); }

const UpgradeConfig* StaffHandCapacityUpgradeRegion::GetUpgradeConfig() const {
  const StaffUpgradeConfigEntry* tables = ZoneTables();
  return tables != nullptr ? &tables->HandCapacityUpgradeConfig : nullptr;
}

Tamberlin::Data::UpgradeState* StaffHandCapacityUpgradeRegion::GetUpgradeState() const {
  Tamberlin::Data::StaffStateData* state = StaffState();
  // Owned by the staff state; the caller only borrows it.
  return state != nullptr ? state->HandCapacityUpgradeState.get() : nullptr;
}
