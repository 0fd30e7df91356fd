/*
 * Registers the fields of the upgrade tables and of their entries. The int and float tables each
 * take the shared fields from the base and add their own list, whose entries differ only in the
 * type of Value.
 */
#include "data/UpgradeConfig.h"

void UpgradeConfig::Describe(platform::Fields<UpgradeConfig>& f) {
  f.Add("icon", &UpgradeConfig::icon)
      .Add("ownerName", &UpgradeConfig::ownerName)
      .Add("statsName", &UpgradeConfig::statsName)
      .Add("statsUnit", &UpgradeConfig::statsUnit)
      .Add("analyticFriendlyID", &UpgradeConfig::analyticFriendlyID)
      .Add("upgradeUnlockIDs", &UpgradeConfig::upgradeUnlockIDs)
      .Add("maxUpgradeLevelForZoneProgress", &UpgradeConfig::maxUpgradeLevelForZoneProgress);
}

void IntUpgradeEntry::Describe(platform::Fields<IntUpgradeEntry>& f) {
  f.Add("Value", &IntUpgradeEntry::Value).Add("Price", &IntUpgradeEntry::Price);
}

// The shared fields are registered through Base, so a field added to UpgradeConfig::Describe
// reaches both tables.
void IntUpgradeConfig::Describe(platform::Fields<IntUpgradeConfig>& f) {
  f.Base<UpgradeConfig>().Add("entries", &IntUpgradeConfig::entries);
}

void FloatUpgradeEntry::Describe(platform::Fields<FloatUpgradeEntry>& f) {
  f.Add("Value", &FloatUpgradeEntry::Value).Add("Price", &FloatUpgradeEntry::Price);
}

void FloatUpgradeConfig::Describe(platform::Fields<FloatUpgradeConfig>& f) {
  f.Base<UpgradeConfig>().Add("entries", &FloatUpgradeConfig::entries);
}
