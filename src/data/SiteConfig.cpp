#include "data/SiteConfig.h"

std::string SiteConfig::GetFriendlyName() const {
  return FriendlyAnalyticName.empty() ? std::string(platform::EnumName(Type())) : FriendlyAnalyticName;
}

std::string ZooSiteConfig::GetZooSiteName() const {
  return FriendlyName.empty() ? std::string(platform::EnumName(AnimalType)) : FriendlyName;
}

const platform::SubtypeTable<ProductionSiteConfig>& ProductionSiteConfig::Subtypes() {
  static const auto table = platform::SubtypeTable<ProductionSiteConfig>("$type")
                                .Add<GrassProductionSiteConfig>("GrassProductionSiteConfig")
                                .Add<SeaweedProductionSiteConfig>("SeaweedProductionSiteConfig")
                                .Add<ChickenProductionSiteConfig>("ChickenProductionSiteConfig");
  return table;
}
