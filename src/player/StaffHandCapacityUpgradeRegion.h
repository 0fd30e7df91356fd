#pragma once

#include "player/StaffUpgradeRegion.h"

// Sells the next hand capacity of the zone's staff.
class StaffHandCapacityUpgradeRegion : public StaffUpgradeRegion {
 public:
  static void Describe(platform::Fields<StaffHandCapacityUpgradeRegion>& f);

  const UpgradeConfig* GetUpgradeConfig() const override;
  Tamberlin::Data::UpgradeState* GetUpgradeState() const override;
};
