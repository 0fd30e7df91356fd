/*
 * Registers the player's base speed and the two upgrade tables under their data names.
 */
#include "data/PlayerConfig.h"

void PlayerConfig::Describe(platform::Fields<PlayerConfig>& f) {
  f.Add("MovementSpeed", &PlayerConfig::MovementSpeed)
      .Add("HandCapacityUpgradeConfig", &PlayerConfig::HandCapacityUpgradeConfig)
      .Add("MovementSpeedUpgradeConfig", &PlayerConfig::MovementSpeedUpgradeConfig);
}
