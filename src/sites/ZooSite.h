#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/IZooSite.h"
#include "data/SiteConfig.h"
#include "data/SiteStateData.h"
#include "items/ItemContainer.h"
#include "platform/core/Ref.h"
#include "platform/data/Prefab.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/tween/Tween.h"
#include "sites/Site.h"
#include "util/BitSet32.h"

class ActionInteractRegion;
class LockModel;
namespace Tamberlin {
class ThoughtBubbleController;
class VisibilityChecker;
namespace Animal {
class AnimalController;
}
}  // namespace Tamberlin

// An animal enclosure: the animals of one kind, a trough whose slot i is the
// food place of animal i, a poo area, and visit points on the rail where
// visitors watch while the pen is worth it (an animal out, no poo). Further
// animals are bought one at a time on a region in front of the pen; further
// trough slots come with rewarded adverts (ZooSiteUnlocks.cpp).
class ZooSite : public Site, public IZooSite {
 public:
  static constexpr int MaxVisitPoints = 16;  // one bit each
  static constexpr float NextAnimalOfferDelay = 3.0f;
  static constexpr float NextTroughSlotOfferDelay = 3.0f;  // real time

  struct AnimalSiteConfigEntry {
    platform::Ref<platform::Transform> EatPoint;
    platform::Ref<platform::Transform> FoodEatPoint;
    platform::Ref<platform::Transform> CagePoint;
    std::vector<platform::Ref<platform::Transform>> IdlePoints;

    static void Describe(platform::Fields<AnimalSiteConfigEntry>& f);
  };

  ZooSite();
  ~ZooSite() override;

  ::SiteType SiteType() const override { return ::SiteType::Zoo; }
  const SiteConfig* Config() const override { return zooSiteConfig; }
  const ZooSiteConfig* ZooConfig() const { return zooSiteConfig; }
  Tamberlin::Data::SiteStateData* StateData() const override { return stateData.get(); }
  Tamberlin::Data::ZooSiteStateData* ZooStateData() const { return stateData.get(); }

  // --- IZooSite ---
  const UniqueGuidRef& ZooSiteID() const override { return identifier; }
  ::AnimalType AnimalType() const override { return animalType; }
  ::ItemType FoodType() const override { return foodType; }
  int AnimalCount() const override { return static_cast<int>(animalControllers.size()); }
  bool CanBeVisited() const override;
  int GetAvailableVisitSlotCount() const override;
  bool ReserveVisitSlot(platform::Ref<platform::Transform>& visitPoint,
                        platform::rx::Disposable& visitReservation) override;
  bool GetVisitSlot(platform::Ref<platform::Transform>& visitPoint) const override;
  bool GetThiefVisitSlot(platform::Ref<platform::Transform>& visitPoint) const override;
  platform::rx::Disposable RegisterVisitorObservation() override;
  int ObservingVisitorCount() const override { return observingVisitorCount; }
  platform::rx::Observable<bool> SatisfyingVisitStateObservable() const override {
    return satisfyingVisitStateSubject.Observe();
  }
  bool IsSatisfying() const override { return satisfyingVisitStateSubject.Value(); }
  bool IsSomeAnimalVisible() const override;
  bool HasPoo() const override;
  float GetVisitFeeMultiplier() const override;
  std::string GetRepresentativeIcon() const override;
  ItemContainer* FoodContainer() const override { return foodContainer.Get(); }
  ItemContainer* PooContainer() const override { return pooContainer.Get(); }
  platform::Transform* FoodLoadPoint() const override { return foodLoadPoint.Get(); }
  platform::Transform* PooCollectPoint() const override { return pooCollectPoint.Get(); }
  bool IsFeedStaffNeeded() const override;
  platform::rx::Observable<platform::rx::Unit> FeedStaffNeededObservable() const override {
    return feedStaffNeededSubject.Observe();
  }
  int HungryAnimalCount() const override;
  ZooSiteInfo CollectInfo() override;
  bool GetAvailableEatPointIndex(int& eatPointIndex) const override;
  bool ReserveEatPoint(int& eatPointIndex, platform::rx::Disposable& eatReservation) override;
  bool GetEatPoint(int eatPointIndex, platform::Ref<platform::Transform>& eatPoint,
                   platform::Ref<platform::Transform>& foodEatPoint) const override;
  void PlayAnimalSound(const std::string& animalName) override;
  bool RemoveAnimal(AnimalConfig& removedAnimalConfig) override;
  bool ReAddAnimal() override;
  bool TryUnlockFirstAnimal() override;

  int VisitorCount() const { return visitorCount; }
  int ReservedEatPointCount() const { return reservedEatPointCount; }
  BitSet32 OccupiedVisitPoints() const { return occupiedVisitPointBitSet; }
  // The animals can be at most this many: the configured maximum, never more
  // than the pen has places for.
  int EffectiveMaxAnimalCount() const;
  int EffectiveMaxVisitorCount() const;
  const std::vector<platform::Ref<Tamberlin::Animal::AnimalController>>& Animals() const { return animalControllers; }
  // The region offering the next animal, while one is shown.
  platform::GameObject* AnimalOfferRegion() const { return animalUnlockRegion.Get(); }
  bool IsVisibleToCamera() const;

  static void Describe(platform::Fields<ZooSite>& f);

  // Authored on the template.
  ::AnimalType animalType = ::AnimalType::Orange;
  platform::Ref<ItemContainer> foodContainer;
  platform::Ref<ItemContainer> pooContainer;
  std::vector<platform::Ref<LockModel>> foodContainerSlotLocks;
  platform::Ref<platform::Transform> animalSpawnPoint;
  platform::Ref<platform::Transform> animalUnlockFXSpawnPoint;
  platform::Ref<platform::Transform> unlockInteractRegionPoint;
  std::vector<platform::Ref<platform::Transform>> visitPoints;
  platform::Ref<platform::Transform> foodLoadPoint;
  platform::Ref<platform::Transform> pooCollectPoint;
  std::vector<AnimalSiteConfigEntry> animalSiteConfigs;
  platform::Prefab unlockInteractRegionPrefab;
  platform::Prefab unlockWithAdsInteractRegionPrefab;
  platform::Ref<ActionInteractRegion> foodContainerSlotUnlockInteractRegion;
  platform::Ref<Tamberlin::ThoughtBubbleController> cageThoughtBubbleController;
  platform::Ref<Tamberlin::VisibilityChecker> visibilityChecker;

 protected:
  void InitializeConfigAndData() override;
  void PreInitialize() override;
  void Initialize() override;
  void OnDestroy() override;

 private:
  bool SpawnAnimal();
  bool AddAnimalAtRuntime();
  void OnSatisfyingVisitStateChange();
  bool CalculateSatisfyingVisitState() const;
  void OnFoodContainerEmpty();
  const AnimalConfig* AnimalConfigAt(int index) const;
  // Reports authored data that cannot serve the configuration, once, when the pen opens.
  void CheckAuthoredPlaces() const;

  // --- Animal and trough unlocks (ZooSiteUnlocks.cpp) ---
  void UpdateStateData();
  void CheckAnimalUnlockState(bool delayUpdate);
  void WaitForAnimalProgress();
  void SpawnAnimalUnlockRegion();
  void ReleaseAnimalUnlockRegion();
  void OnAnimalUnlocked(int animalIndex);
  void CheckFoodContainerSlotUnlockState();
  void UpdateFoodContainerSlotLocks();
  void OnFoodContainerSlotUnlocked();
  int EffectiveTroughCapacity(int slotCount) const;

  const ZooSiteConfig* zooSiteConfig = nullptr;
  std::shared_ptr<Tamberlin::Data::ZooSiteStateData> stateData;
  std::vector<const AnimalConfig*> animalConfigs;
  std::vector<platform::Ref<Tamberlin::Animal::AnimalController>> animalControllers;
  ::ItemType foodType = ::ItemType::Any;
  int observingVisitorCount = 0;
  BitSet32 occupiedVisitPointBitSet;
  int visitorCount = 0;
  BitSet32 reservedEatPointBitSet;
  int reservedEatPointCount = 0;
  bool initialized = false;
  platform::rx::ReactiveProperty<bool> satisfyingVisitStateSubject{false};
  platform::rx::Subject<platform::rx::Unit> feedStaffNeededSubject;

  std::map<int, int> pausedAnimalPrices;  // by animal index: what is still to pay
  // The place the last stolen animal left: a caught thief's animal goes back
  // only while that place is still empty (not bought again meanwhile).
  int stolenPlace = -1;
  platform::Ref<platform::GameObject> animalUnlockRegion;
  platform::rx::Disposable animalUnlockRegionSubscription;
  platform::rx::Disposable animalProgressUnlockSubscription;
  platform::Tween animalUnlockStateCheck;
  platform::rx::Disposable foodContainerSlotUnlockRegionSubscription;
  platform::Tween foodContainerSlotCheck;
};
