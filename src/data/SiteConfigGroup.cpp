/*
 * Finds site records by scanning their arrays from the front, and names the fields through which
 * the whole group is read as data. A lookup hands back a pointer into the group's own storage, so
 * it holds only while the group lives and the array behind it is neither resized nor replaced. A
 * miss is a null pointer, which the caller has to test for.
 */
#include "data/SiteConfigGroup.h"

// When several enclosures keep the same animal type, this overload reaches only the first of them;
// the others are found by id.
const ZooSiteConfig* SiteConfigGroup::GetZooSiteConfig(AnimalType animalType) const {
  for (const ZooSiteConfig& c : zooSiteConfigs) {
    if (c.AnimalType == animalType) return &c;
  }
  return nullptr;
}

const ZooSiteConfig* SiteConfigGroup::GetZooSiteConfig(int id) const {
  for (const ZooSiteConfig& c : zooSiteConfigs) {
    if (c.ZooID.Value.Value() == id) return &c;
  }
  return nullptr;
}

const StaffSiteConfig* SiteConfigGroup::GetStaffSiteConfig(StaffType staffType, int zoneIndex) const {
  // The negative test has to come before the cast to size_t, which would turn -1 into a huge
  // index. With two zones, 0 and 1 pass and 2 gives null.
  if (zoneIndex < 0 || zoneIndex >= static_cast<int>(StaffSiteConfigsByZone.size())) return nullptr;
  for (const StaffSiteConfig& c : StaffSiteConfigsByZone[static_cast<size_t>(zoneIndex)].StaffSiteConfigs) {
    if (c.StaffType == staffType) return &c;
  }
  return nullptr;
}

const StorageSiteConfig* SiteConfigGroup::GetStorageSiteConfig(ItemType itemType, int id) const {
  for (const StorageSiteConfig& c : storageSiteConfigs) {
    // Both keys must match, so an id that exists under another item type is still a miss.
    if (c.ItemType == itemType && c.ID.Value.Value() == id) return &c;
  }
  return nullptr;
}

const ProductionSiteConfig* SiteConfigGroup::GetProductionSiteConfig(ItemType itemType, int id) const {
  for (const auto& c : productionSiteConfigs) {
    // The elements are shared pointers, and an empty one is skipped before ItemType() is called on
    // it. That call is virtual: the class of the record decides the item, not a stored field.
    if (c && c->ItemType() == itemType && c->ID.Value.Value() == id) return c.get();
  }
  return nullptr;
}

const TransformationSiteConfig* SiteConfigGroup::GetTransformationSiteConfig(int id) const {
  for (const TransformationSiteConfig& c : transformationSiteConfigs) {
    if (c.ID.Value.Value() == id) return &c;
  }
  return nullptr;
}

void StaffSiteConfigsEntry::Describe(platform::Fields<StaffSiteConfigsEntry>& f) {
  f.Add("StaffSiteConfigs", &StaffSiteConfigsEntry::StaffSiteConfigs);
}

void SiteConfigGroup::Describe(platform::Fields<SiteConfigGroup>& f) {
  f.Add("zooSiteConfigs", &SiteConfigGroup::zooSiteConfigs)
      .Add("StaffSiteConfigsByZone", &SiteConfigGroup::StaffSiteConfigsByZone)
      .Add("storageSiteConfigs", &SiteConfigGroup::storageSiteConfigs)
      .Add("productionSiteConfigs", &SiteConfigGroup::productionSiteConfigs)
      .Add("transformationSiteConfigs", &SiteConfigGroup::transformationSiteConfigs)
      .Add("unlockableWrapperSiteConfig", &SiteConfigGroup::unlockableWrapperSiteConfig)
      .Add("checkoutSiteConfig", &SiteConfigGroup::checkoutSiteConfig);
}
