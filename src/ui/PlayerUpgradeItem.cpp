/*
 * Takes a shared hold on the player's state during initialization and announces a change on it
 * after a purchase, provided it was found.
 */
#include "ui/PlayerUpgradeItem.h"

#include "core/GameplayManager.h"
#include "data/AgentStateData.h"
#include "platform/data/Fields.h"

void PlayerUpgradeItem::Describe(platform::Fields<PlayerUpgradeItem>& f) { f.Base<UpgradeItem>(); }

void PlayerUpgradeItem::Initialize() {
  if (GameplayManager* hub = GameplayManager::Instance()) stateData = hub->Data().playerData;
}

void PlayerUpgradeItem::OnUpgraded() {
  if (stateData) stateData->NotifyStateChange();
}
