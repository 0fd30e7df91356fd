// The zone hub's side of the thieves and the cash machine.

#include "core/GameplayManager.h"
#include "core/IZooSite.h"
#include "data/SiteConfigGroup.h"
#include "data/SiteConfig.h"
#include "util/UniqueGuidRef.h"

int GameplayManager::CalculateATMMoneyAmount() const {
  if (data == nullptr || config == nullptr) return 0;
  // The tutorial's lump is the same in every zone.
  if (!data->TutorialFinished) return config->ATMTutorialRewardAmount;
  float weight = 0.0f;
  for (const IZooSite* site : AllZooSites()) {
    const ZooSiteConfig* siteConfig = config->Site.GetZooSiteConfig(site->ZooSiteID().Value.Value());
    weight += siteConfig != nullptr ? siteConfig->VisitRewardMultiplier : 1.0f;
  }
  const ZoneConfig* zone = CurrentZoneConfig();
  const int multiplier = zone != nullptr ? zone->IncomeMultipler : 1;
  const int lump = static_cast<int>(weight * static_cast<float>(config->ATMZooCountExtraRewardAmount) +
                                    static_cast<float>(config->ATMBaseRewardAmount));
  return multiplier * lump;
}
