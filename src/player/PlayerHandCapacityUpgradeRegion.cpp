/*
 * Ties the shared upgrade region to the player's hand capacity: Awake loads the player's config
 * and state, the getters pick the hand-capacity part of each, and a purchase advances that state
 * and announces it.
 */
#include "player/PlayerHandCapacityUpgradeRegion.h"

#include "core/GameplayManager.h"
#include "data/AgentStateData.h"
#include "data/GameplayData.h"
#include "data/PlayerConfig.h"
#include "data/UpgradeStateExtensions.h"
#include "platform/data/Fields.h"
#include "util/VLDebug.h"

void PlayerHandCapacityUpgradeRegion::Describe(platform::Fields<PlayerHandCapacityUpgradeRegion>& f) {
  f.Base<UpgradeRegion>();
}

void PlayerHandCapacityUpgradeRegion::Awake() {
  UpgradeRegion::Awake();
  // Without a hub both members stay unset, so the getters return null and a purchase changes no
  // state.
  if (GameplayManager* hub = GameplayManager::Instance()) {
    auto loaded = hub->Data().LoadPlayerStateData();
    playerConfig = loaded.config;
    playerStateData = loaded.state;
  }
}

const UpgradeConfig* PlayerHandCapacityUpgradeRegion::GetUpgradeConfig() const {
  return playerConfig != nullptr ? &playerConfig->HandCapacityUpgradeConfig : nullptr;
}

Tamberlin::Data::UpgradeState* PlayerHandCapacityUpgradeRegion::GetUpgradeState() const {
  return playerStateData ? playerStateData->HandCapacityUpgradeState.get() : nullptr;
}

void PlayerHandCapacityUpgradeRegion::OnUpgradePurchased() {
  Tamberlin::Data::UpgradeState* state = GetUpgradeState();
  const UpgradeConfig* table = GetUpgradeConfig();
  if (state != nullptr && table != nullptr && Tamberlin::Data::UpgradeStateExtensions::TryUgrade(*state, *table)) {
    // Reached only after a successful upgrade; a non-null `state` already implies
    // `playerStateData` is set.
    playerStateData->NotifyStateChange();
    VLDebug::Log("[PlayerHandCapacityUpgradeRegion] Player stats upgraded");
  }
  // The base handling runs even when the upgrade did not go through.
  UpgradeRegion::OnUpgradePurchased();
}
