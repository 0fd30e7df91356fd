#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class StorageSite;
namespace platform {
class Transform;
template <class T>
class Fields;
}  // namespace platform

// Which storage the truck refills at which stop of its route.
struct LoadPointEntry {
  platform::Ref<::StorageSite> StorageSite;
  int StopPointIndex = 0;
  static void Describe(platform::Fields<LoadPointEntry>& f);
};

// The delivery truck's route through a zone, placed in the zone scene: the
// stops in order (the first is where the truck appears) and the storages
// served at each.
class DeliveryTruckConfig : public platform::Component {
 public:
  DeliveryTruckConfig() { receivesUpdates = false; }

  std::vector<platform::Ref<platform::Transform>> StopPoints;
  std::vector<LoadPointEntry> loadPointEntries;

  // The open storages of stop `stopPointIndex`, in entry order.
  std::vector<::StorageSite*> GetItemSourcesAtStopPointIndex(int stopPointIndex) const;
  // The stops that still exist, in order.
  std::vector<platform::Transform*> LiveStopPoints() const;

  static void Describe(platform::Fields<DeliveryTruckConfig>& f);
};
