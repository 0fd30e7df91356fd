#pragma once

#include <memory>
#include <vector>

#include "items/ItemContainer.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/rx/Disposable.h"
#include "sites/ProductionSite.h"
#include "util/BitSet32.h"

class PolymorphChicken;

// The chicken run: on a timer it lays an egg at the egg point of a free
// chicken ID; the egg hatches into a chicken that wanders the run until it is
// picked up as chicken meat. At most ProductionLimit chickens, eggs included.
class ChickenMeatProductionSite : public ProductionSite {
 public:
  struct AnimalSiteConfigEntry {
    platform::Ref<platform::Transform> EggPoint;
    std::vector<platform::Ref<platform::Transform>> IdlePoints;

    static void Describe(platform::Fields<AnimalSiteConfigEntry>& f);
  };

  ChickenMeatProductionSite() { itemType = ::ItemType::ChickenMeat; }

  const SiteConfig* Config() const override { return config; }
  Tamberlin::Data::SiteStateData* StateData() const override { return stateData.get(); }
  ::ItemContainer* ItemContainer() const override { return itemContainer.Get(); }

  float ProductionInterval() const { return productionInterval; }
  int ChickenCount() const { return chickenCount; }
  BitSet32 OccupiedIDs() const { return occupiedIDBitSet; }
  // The highest ID below the limit that no chicken has; -1 when all are taken.
  int NextFreeID() const;

  platform::Ref<platform::Transform> chickenContainerRoot;
  platform::Ref<::ItemContainer> itemContainer;
  std::vector<AnimalSiteConfigEntry> animalSiteConfigs;

  static void Describe(platform::Fields<ChickenMeatProductionSite>& f);

 protected:
  void InitializeConfigAndData() override;
  void Initialize() override;

 private:
  int ProductionLimit() const;
  platform::Routine ProductionLoop();
  void TrySpawnEgg();
  void OnEggHatched(PolymorphChicken& chicken);
  void OnChickenPickedUp(PolymorphChicken& chicken);

  const ChickenProductionSiteConfig* config = nullptr;
  std::shared_ptr<Tamberlin::Data::ChickenProductionSiteStateData> stateData;
  float productionInterval = 0.0f;
  BitSet32 occupiedIDBitSet;
  int chickenCount = 0;
  platform::rx::Disposable stateSubscription;
};
