#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/StaffConfig.h"
#include "data/UpgradeConfig.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"

// The staff upgrade tables of one zone.
struct StaffUpgradeConfigEntry {
  IntUpgradeConfig HandCapacityUpgradeConfig;
  FloatUpgradeConfig MovementSpeedUpgradeConfig;
  FloatUpgradeConfig BuffedMovementSpeedUpgradeConfig;  // read at the same level while the speed-up buff runs

  static void Describe(platform::Fields<StaffUpgradeConfigEntry>& f);
};

class StaffConfigGroup {
 public:
  std::vector<std::shared_ptr<StaffConfig>> staffConfigs;
  std::vector<StaffUpgradeConfigEntry> UpgradeConfigsByZone;  // indexed by zone number

  // The first record of `type`, or none.
  const StaffConfig* GetItem(StaffType type) const {
    for (const auto& c : staffConfigs) {
      if (c && c->Type() == type) return c.get();
    }
    return nullptr;
  }

  // Every zone has its hand-capacity and speed tables, neither empty; false
  // with the field at fault in `error` otherwise.
  bool CheckUpgradeTables(int zoneCount, std::string& error) const;

  static void Describe(platform::Fields<StaffConfigGroup>& f);
};

// Templates of the hire entries of the staff popup.
struct StaffUIConfig {
  std::vector<platform::Prefab> StaffHireItemPrefabs;
  static void Describe(platform::Fields<StaffUIConfig>& f);
};
