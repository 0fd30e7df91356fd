/*
 * Supplies the base upgrade item with the state and the config of the keeper's hand capacity.
 */
#include "ui/PlayerHandCapUpgradeItem.h"

#include "core/GameplayManager.h"
#include "data/AgentStateData.h"
#include "data/StaffConfigGroup.h"
#include "platform/data/Fields.h"

void PlayerHandCapUpgradeItem::Describe(platform::Fields<PlayerHandCapUpgradeItem>& f) { f.Base<PlayerUpgradeItem>(); }

Tamberlin::Data::UpgradeState* PlayerHandCapUpgradeItem::GetUpgradeState() const {
  // Null until Initialize has found the player's data, which keeps ownership of the state.
  return stateData ? stateData->HandCapacityUpgradeState.get() : nullptr;
}

const UpgradeConfig* PlayerHandCapUpgradeItem::GetUpgradeConfig() const {
  GameplayManager* hub = GameplayManager::Instance();
  // Points into the manager's own config; null when there is no manager.
  return hub != nullptr ? &hub->Config().Player.HandCapacityUpgradeConfig : nullptr;
}
