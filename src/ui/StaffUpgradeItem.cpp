/*
 * Gives staff upgrades their zone's saved record and config tables. Initialize fetches the record
 * that OnUpgraded later notifies.
 */
#include "ui/StaffUpgradeItem.h"

#include "core/GameplayManager.h"
#include "data/AgentStateData.h"
#include "data/StaffConfigGroup.h"
#include "platform/data/Fields.h"

void StaffUpgradeItem::Describe(platform::Fields<StaffUpgradeItem>& f) { f.Base<UpgradeItem>(); }

void StaffUpgradeItem::Initialize() {
  // Without a manager `stateData` stays empty, and OnUpgraded then does nothing.
  if (GameplayManager* hub = GameplayManager::Instance()) stateData = hub->Data().GetStaffStateForZone(hub->ZoneID());
}

bool StaffUpgradeItem::IsUnlocked() const {
  const GameplayManager* hub = GameplayManager::Instance();
  return hub != nullptr && hub->HasStaff;
}

void StaffUpgradeItem::OnUpgraded() {
  if (stateData) stateData->NotifyStateChange();
}

const StaffUpgradeConfigEntry* StaffUpgradeItem::ZoneTables() const {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return nullptr;
  // Held by reference because the returned pointer leads into this list. A negative zone becomes a
  // huge index and yields null.
  const auto& byZone = hub->Config().Staff.UpgradeConfigsByZone;
  const auto zone = static_cast<size_t>(hub->ZoneID());
  return zone < byZone.size() ? &byZone[zone] : nullptr;
}
