/*
 * Feeds the player's own upgrade table and saved level into the selling flow of UpgradeRegion
 * through the two getters; the configuration is borrowed by raw pointer, while the state is held
 * by shared ownership.
 */
#pragma once

#include <memory>

#include "player/UpgradeRegion.h"

struct PlayerConfig;
namespace Tamberlin::Data {
class PlayerStateData;
}

// Sells the keeper's next hand capacity.
class PlayerHandCapacityUpgradeRegion : public UpgradeRegion {
 public:
  static void Describe(platform::Fields<PlayerHandCapacityUpgradeRegion>& f);

  const UpgradeConfig* GetUpgradeConfig() const override;
  Tamberlin::Data::UpgradeState* GetUpgradeState() const override;

 protected:
  void Awake() override;
  void OnUpgradePurchased() override;

 private:
  const PlayerConfig* playerConfig = nullptr;
  std::shared_ptr<Tamberlin::Data::PlayerStateData> playerStateData;
};
