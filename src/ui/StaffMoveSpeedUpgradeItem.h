#pragma once

#include "ui/StaffUpgradeItem.h"

// The walking speed of the zone's staff.
class StaffMoveSpeedUpgradeItem : public StaffUpgradeItem {
 public:
  static void Describe(platform::Fields<StaffMoveSpeedUpgradeItem>& f);

 protected:
  Tamberlin::Data::UpgradeState* GetUpgradeState() const override;
  const UpgradeConfig* GetUpgradeConfig() const override;
};
