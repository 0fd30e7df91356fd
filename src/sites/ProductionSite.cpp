/*
 * Finds the records a production site works from and the spot where its produce is fetched.
 */
#include "sites/ProductionSite.h"

#include "core/GameplayManager.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"

void ProductionSite::Describe(platform::Fields<ProductionSite>& f) {
  f.Base<Site>().Add("itemType", &ProductionSite::itemType).Add("fetchItemPoint", &ProductionSite::fetchItemPoint);
}

platform::Transform* ProductionSite::FetchItemPoint() const {
  if (platform::Transform* point = fetchItemPoint.Get()) return point;
  return &Transform();
}

// Relies on a hub being there: Site::Awake tests for one before it calls InitializeConfigAndData.
// A missing configuration is only logged, so productionConfig can stay null and its readers must
// test it.
void ProductionSite::LoadProductionRecords() {
  GameplayManager* hub = Hub();
  auto loaded = hub->Data().LoadProductionSiteStateData(itemType, identifier);
  productionConfig = loaded.config;
  productionState = loaded.state;
  itemConfig = hub->Config().Item.GetItem(itemType);
  if (productionConfig == nullptr) {
    platform::Log::Error("the production site '" + gameObject().Name() + "' has no configuration for its identifier " +
                         std::to_string(identifier.Value.Value()));
  }
}
