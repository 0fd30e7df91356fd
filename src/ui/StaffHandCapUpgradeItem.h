#pragma once

#include "ui/StaffUpgradeItem.h"

// How many items the zone's staff carry.
class StaffHandCapUpgradeItem : public StaffUpgradeItem {
 public:
  static void Describe(platform::Fields<StaffHandCapUpgradeItem>& f);

 protected:
  Tamberlin::Data::UpgradeState* GetUpgradeState() const override;
  const UpgradeConfig* GetUpgradeConfig() const override;
};
