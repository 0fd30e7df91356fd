/*
 * Checks that the zones have usable staff upgrade tables and names the fields of the staff
 * records. The check stops at the first fault and writes its place to the error text, which stays
 * untouched on success.
 */
#include "data/StaffConfigGroup.h"

bool StaffConfigGroup::CheckUpgradeTables(int zoneCount, std::string& error) const {
  const int tables = static_cast<int>(UpgradeConfigsByZone.size());
  // Only a shortage is refused. With 3 zones and 2 entries the message names zone 2, the first
  // index without an entry, as zones count from 0.
  if (tables < zoneCount) {
    error = "UpgradeConfigsByZone: zone " + std::to_string(tables) + " has no staff upgrade tables (" +
            std::to_string(zoneCount) + " zones, " + std::to_string(tables) + " entries)";
    return false;
  }
  // Runs over the entries present, not over zoneCount, so spare entries beyond the last zone must
  // be filled in as well.
  for (int zone = 0; zone < tables; ++zone) {
    // The buffed table may be left out: the plain speeds then hold during the buff.
    const StaffUpgradeConfigEntry& entry = UpgradeConfigsByZone[static_cast<size_t>(zone)];
    // Pairs each required table with its field name, so one loop can test both and still say which
    // is empty. If both are, HandCapacityUpgradeConfig is the one reported.
    const struct {
      const char* name;
      int count;
    } checks[] = {{"HandCapacityUpgradeConfig", entry.HandCapacityUpgradeConfig.EntryCount()},
                  {"MovementSpeedUpgradeConfig", entry.MovementSpeedUpgradeConfig.EntryCount()}};
    for (const auto& check : checks) {
      if (check.count > 0) continue;
      error = "UpgradeConfigsByZone[" + std::to_string(zone) + "]." + check.name + ".entries is empty";
      return false;
    }
  }
  return true;
}

void StaffUpgradeConfigEntry::Describe(platform::Fields<StaffUpgradeConfigEntry>& f) {
  // BuffedMovementSpeedUpgradeConfig is read like the other two although CheckUpgradeTables does
  // not require it, so code using it must cope with a table of no entries.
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
