/*
 * Declares an upgrade item that adds to its base only the choice of state and config.
 */
#pragma once

#include "ui/PlayerUpgradeItem.h"

// How many items the keeper carries.
class PlayerHandCapUpgradeItem : public PlayerUpgradeItem {
 public:
  static void Describe(platform::Fields<PlayerHandCapUpgradeItem>& f);

 protected:
  Tamberlin::Data::UpgradeState* GetUpgradeState() const override;
  const UpgradeConfig* GetUpgradeConfig() const override;
};
