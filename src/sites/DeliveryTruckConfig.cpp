/*
 * Binds the route's fields to their data names and answers two queries over them, each building a
 * fresh vector and leaving out references that no longer resolve.
 */
#include "sites/DeliveryTruckConfig.h"

#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "sites/StorageSite.h"

void LoadPointEntry::Describe(platform::Fields<LoadPointEntry>& f) {
  f.Add("StorageSite", &LoadPointEntry::StorageSite).Add("StopPointIndex", &LoadPointEntry::StopPointIndex);
}

void DeliveryTruckConfig::Describe(platform::Fields<DeliveryTruckConfig>& f) {
  f.Add("StopPoints", &DeliveryTruckConfig::StopPoints).Add("loadPointEntries", &DeliveryTruckConfig::loadPointEntries);
}

std::vector<StorageSite*> DeliveryTruckConfig::GetItemSourcesAtStopPointIndex(int stopPointIndex) const {
  std::vector<StorageSite*> sites;
  for (const LoadPointEntry& entry : loadPointEntries) {
    StorageSite* site = entry.StorageSite.Get();
    // A stop with no matching entry gives an empty vector, and a storage listed twice for one stop
    // comes back twice.
    if (entry.StopPointIndex == stopPointIndex && site != nullptr && site->IsRegistered()) sites.push_back(site);
  }
  return sites;
}

std::vector<platform::Transform*> DeliveryTruckConfig::LiveStopPoints() const {
  std::vector<platform::Transform*> points;
  for (const auto& ref : StopPoints) {
    // Skipping a dead stop moves the later ones down, so positions here can differ from
    // StopPointIndex: with stop 1 of 0, 1, 2 gone, stop 2 sits at position 1.
    if (platform::Transform* point = ref.Get()) points.push_back(point);
  }
  return points;
}
