/*
 * Adds the staff side to UpgradeRegion: Awake fetches the staff configuration and the zone's staff
 * state, ZoneTables picks a row by staffGroupID, and a purchase raises the level in the saved
 * state. Subclasses choose which table and state are sold.
 */
#include "player/StaffUpgradeRegion.h"

#include "core/GameplayManager.h"
#include "data/AgentStateData.h"
#include "data/GameplayData.h"
#include "data/StaffConfigGroup.h"
#include "data/UpgradeStateExtensions.h"
#include "platform/data/Fields.h"

void StaffUpgradeRegion::Describe(platform::Fields<StaffUpgradeRegion>& f) {
  f.Base<UpgradeRegion>().Add("staffGroupID", &StaffUpgradeRegion::staffGroupID);
}

void StaffUpgradeRegion::Awake() {
  UpgradeRegion::Awake();
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  staffConfigGroup = &hub->Config().Staff;
  staffStateData = hub->Data().GetStaffStateForZone(hub->ZoneID());
}

const StaffUpgradeConfigEntry* StaffUpgradeRegion::ZoneTables() const {
  if (staffConfigGroup == nullptr || staffGroupID < 0) return nullptr;
  const auto& byZone = staffConfigGroup->UpgradeConfigsByZone;
  const auto index = static_cast<size_t>(staffGroupID);
  // With 3 rows, indexes 0 to 2 give a row and 3 gives null.
  return index < byZone.size() ? &byZone[index] : nullptr;
}

void StaffUpgradeRegion::OnUpgradePurchased() {
  Tamberlin::Data::UpgradeState* state = GetUpgradeState();
  const UpgradeConfig* table = GetUpgradeConfig();
  // The zone's staff hear the record and apply the new level at once.
  if (state != nullptr && table != nullptr && Tamberlin::Data::UpgradeStateExtensions::TryUgrade(*state, *table))
    staffStateData->NotifyStateChange();
  // Last, because the base saves the data and then checks which level to sell next, so both must
  // see the raised level.
  UpgradeRegion::OnUpgradePurchased();
}
