#include "data/StaffConfigGroup.h"

void StaffUpgradeConfigEntry::Describe(platform::Fields<StaffUpgradeConfigEntry>& f) {
  f.Add("HandCapacityUpgradeConfig", &StaffUpgradeConfigEntry::HandCapacityUpgradeConfig)
      .Add("MovementSpeedUpgradeConfig", &StaffUpgradeConfigEntry::MovementSpeedUpgradeConfig)
      .Add("BuffedMovementSpeedUpgradeConfig", &StaffUpgradeConfigEntry::BuffedMovementSpeedUpgradeConfig);
}

void StaffConfigGroup::Describe(platform::Fields<StaffConfigGroup>& f) {
  f.Add("staffConfigs", &StaffConfigGroup::staffConfigs)
      .Add("UpgradeConfigsByZone", &StaffConfigGroup::UpgradeConfigsByZone);
}

void StaffUIConfig::Describe(platform::Fields<StaffUIConfig>& f) {
  f.Add("StaffHireItemPrefabs", &StaffUIConfig::StaffHireItemPrefabs);
}
