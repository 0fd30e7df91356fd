/*
 * Declares an upgrade item that only chooses which state and config its base works with.
 */
#pragma once

#include "ui/PlayerUpgradeItem.h"

// The keeper's walking speed.
class PlayerMoveSpeedUpgradeItem : public PlayerUpgradeItem {
 public:
  static void Describe(platform::Fields<PlayerMoveSpeedUpgradeItem>& f);

 protected:
  Tamberlin::Data::UpgradeState* GetUpgradeState() const override;
  const UpgradeConfig* GetUpgradeConfig() const override;
};
