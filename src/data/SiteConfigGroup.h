#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/SiteConfig.h"
#include "platform/data/Fields.h"


struct StaffSiteConfigsEntry {
  std::vector<StaffSiteConfig> StaffSiteConfigs;
  static void Describe(platform::Fields<StaffSiteConfigsEntry>& f);
};

// Every site record of the game. Lookups return the first match in array order, or none.
class SiteConfigGroup {
 public:
  std::vector<ZooSiteConfig> zooSiteConfigs;
  std::vector<StaffSiteConfigsEntry> StaffSiteConfigsByZone;  // indexed by zone number
  std::vector<StorageSiteConfig> storageSiteConfigs;
  std::vector<std::shared_ptr<ProductionSiteConfig>> productionSiteConfigs;
  std::vector<TransformationSiteConfig> transformationSiteConfigs;
  UnlockableWrapperSiteConfig unlockableWrapperSiteConfig;
  CheckoutSiteConfig checkoutSiteConfig;

  const ZooSiteConfig* GetZooSiteConfig(AnimalType animalType) const;
  const ZooSiteConfig* GetZooSiteConfig(int id) const;
  const StaffSiteConfig* GetStaffSiteConfig(StaffType staffType, int zoneIndex) const;
  const StorageSiteConfig* GetStorageSiteConfig(ItemType itemType, int id) const;
  const ProductionSiteConfig* GetProductionSiteConfig(ItemType itemType, int id) const;
  const TransformationSiteConfig* GetTransformationSiteConfig(int id) const;
  const UnlockableWrapperSiteConfig* GetUnlockableWrapperSiteConfig() const { return &unlockableWrapperSiteConfig; }
  const CheckoutSiteConfig* GetCheckoutSiteConfig() const { return &checkoutSiteConfig; }

  // Refuses enclosure records the enclosures would index beyond: unlock
  // entries and multipliers for every animal, a trough that starts within its maximum.
  bool CheckZooSites(std::string& error) const;

  static void Describe(platform::Fields<SiteConfigGroup>& f);
};
