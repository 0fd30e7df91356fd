#pragma once

#include <memory>

#include "player/UpgradeRegion.h"

class StaffConfigGroup;
struct StaffUpgradeConfigEntry;
namespace Tamberlin::Data {
class StaffStateData;
}

// Sells a level of the zone's staff upgrades, shared by all its staff.
class StaffUpgradeRegion : public UpgradeRegion {
 public:
  // The zone's index into the staff upgrade tables.
  int staffGroupID = 0;

  static void Describe(platform::Fields<StaffUpgradeRegion>& f);

 protected:
  void Awake() override;
  void OnUpgradePurchased() override;
  // The zone's tables; none when the configuration has none for it.
  const StaffUpgradeConfigEntry* ZoneTables() const;
  Tamberlin::Data::StaffStateData* StaffState() const { return staffStateData.get(); }

 private:
  const StaffConfigGroup* staffConfigGroup = nullptr;
  std::shared_ptr<Tamberlin::Data::StaffStateData> staffStateData;
};
