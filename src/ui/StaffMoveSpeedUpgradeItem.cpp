/*
 * Points the shared staff upgrade logic at the movement speed state and price table.
 */
#include "ui/StaffMoveSpeedUpgradeItem.h"

#include "core/GameplayManager.h"
#include "data/AgentStateData.h"
#include "data/StaffConfigGroup.h"
#include "platform/data/Fields.h"

void StaffMoveSpeedUpgradeItem::Describe(platform::Fields<StaffMoveSpeedUpgradeItem>& f) { f.Base<StaffUpgradeItem>(); }

Tamberlin::Data::UpgradeState* StaffMoveSpeedUpgradeItem::GetUpgradeState() const {
  return stateData ? stateData->MovementSpeedUpgradeState.get() : nullptr;
}

// Null when the manager is missing or the current zone has no entry in the staff config.
const UpgradeConfig* StaffMoveSpeedUpgradeItem::GetUpgradeConfig() const {
  const StaffUpgradeConfigEntry* tables = ZoneTables();
  return tables != nullptr ? &tables->MovementSpeedUpgradeConfig : nullptr;
}
