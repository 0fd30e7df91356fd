#pragma once

#include <memory>

#include "core/IItemSource.h"
#include "data/ItemConfigGroup.h"
#include "data/ItemType.h"
#include "data/SiteConfig.h"
#include "data/SiteStateData.h"
#include "platform/core/Ref.h"
#include "sites/Site.h"

// A site that makes raw food out of nothing, on a timer, once it is open.
// Ripe produce lies on the ground as pickable items, counted in the site's
// output container; the configuration and state records come by the site's
// identifier and its kind of produce.
class ProductionSite : public Site, public IItemSource {
 public:
  ::SiteType SiteType() const override { return ::SiteType::FoodProduction; }
  ::ItemType ItemType() const override { return itemType; }
  platform::Transform* FetchItemPoint() const override;

  static void Describe(platform::Fields<ProductionSite>& f);

 protected:
  // Reads both records and the item record of the produce.
  void LoadProductionRecords();

 public:
  ::ItemType itemType = ::ItemType::Any;
  platform::Ref<platform::Transform> fetchItemPoint;

 protected:
  const ProductionSiteConfig* productionConfig = nullptr;
  std::shared_ptr<Tamberlin::Data::ProductionSiteStateData> productionState;
  const ItemConfig* itemConfig = nullptr;
};
