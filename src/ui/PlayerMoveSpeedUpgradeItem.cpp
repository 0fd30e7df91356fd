/*
 * Supplies the base upgrade item with the state and the config of the keeper's movement speed.
 */
#include "ui/PlayerMoveSpeedUpgradeItem.h"

#include "core/GameplayManager.h"
#include "data/AgentStateData.h"
#include "data/StaffConfigGroup.h"
#include "platform/data/Fields.h"

void PlayerMoveSpeedUpgradeItem::Describe(platform::Fields<PlayerMoveSpeedUpgradeItem>& f) { f.Base<PlayerUpgradeItem>(); }

Tamberlin::Data::UpgradeState* PlayerMoveSpeedUpgradeItem::GetUpgradeState() const {
  // Null until Initialize has found the player's data, which keeps ownership of the state.
  return stateData ? stateData->MovementSpeedUpgradeState.get() : nullptr;
}

const UpgradeConfig* PlayerMoveSpeedUpgradeItem::GetUpgradeConfig() const {
  GameplayManager* hub = GameplayManager::Instance();
  // Points into the manager's own config; null when there is no manager.
  return hub != nullptr ? &hub->Config().Player.MovementSpeedUpgradeConfig : nullptr;
}
