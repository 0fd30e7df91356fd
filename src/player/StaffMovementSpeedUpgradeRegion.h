#pragma once

#include "player/StaffUpgradeRegion.h"

// Sells the next walking speed of the zone's staff.
class StaffMovementSpeedUpgradeRegion : public StaffUpgradeRegion {
 public:
  static void Describe(platform::Fields<StaffMovementSpeedUpgradeRegion>& f);

  const UpgradeConfig* GetUpgradeConfig() const override;
  Tamberlin::Data::UpgradeState* GetUpgradeState() const override;
};
