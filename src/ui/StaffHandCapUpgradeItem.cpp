/*
 * Points the shared staff upgrade logic at the hand capacity state and price table.
 */
#include "ui/StaffHandCapUpgradeItem.h"

#include "core/GameplayManager.h"
#include "data/AgentStateData.h"
#include "data/StaffConfigGroup.h"
#include "platform/data/Fields.h"

void StaffHandCapUpgradeItem::Describe(platform::Fields<StaffHandCapUpgradeItem>& f) { f.Base<StaffUpgradeItem>(); }

// Null until Initialize has found the staff record; the record keeps ownership of the state.
Tamberlin::Data::UpgradeState* StaffHandCapUpgradeItem::GetUpgradeState() const {
  return stateData ? stateData->HandCapacityUpgradeState.get() : nullptr;
}

const UpgradeConfig* StaffHandCapUpgradeItem::GetUpgradeConfig() const {
  const StaffUpgradeConfigEntry* tables = ZoneTables();
  return tables != nullptr ? &tables->HandCapacityUpgradeConfig : nullptr;
}
