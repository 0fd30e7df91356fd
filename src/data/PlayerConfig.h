#pragma once

#include "data/UpgradeConfig.h"
#include "platform/data/Fields.h"

struct PlayerConfig {
  float MovementSpeed = 8.0f;                  // world units per second
  IntUpgradeConfig HandCapacityUpgradeConfig;  // items the player can carry
  FloatUpgradeConfig MovementSpeedUpgradeConfig;

  static void Describe(platform::Fields<PlayerConfig>& f);
};
