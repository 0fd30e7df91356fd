#pragma once

#include <string>

#include "data/AgentTypes.h"
#include "data/ItemType.h"
#include "platform/core/Ref.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"

class ItemContainer;
class ZooSiteInfo;
struct AnimalConfig;
struct UniqueGuidRef;
namespace platform {
class Transform;
}

// An animal enclosure as visitors, animals, staff, thieves and the zone hub
// see it. Agents sit below the sites, so they reach an enclosure only through
// this face; the enclosure itself is a site (ZooSite).
class IZooSite {
 public:
  virtual ~IZooSite() = default;

  virtual const UniqueGuidRef& ZooSiteID() const = 0;
  virtual ::AnimalType AnimalType() const = 0;
  virtual ::ItemType FoodType() const = 0;
  virtual int AnimalCount() const = 0;
  bool HasAnimal() const { return AnimalCount() > 0; }

  // --- Visits ---

  // At least one animal and a free visit slot.
  virtual bool CanBeVisited() const = 0;
  // Free slots, never more than the visit points there are.
  virtual int GetAvailableVisitSlotCount() const = 0;
  // A random free visit point, held until the handle is disposed (or the
  // enclosure goes away). False, with both outputs empty, when none is free.
  virtual bool ReserveVisitSlot(platform::Ref<platform::Transform>& visitPoint,
                                platform::rx::Disposable& visitReservation) = 0;
  // The lowest free point, not reserved; false when the visitor limit is reached.
  virtual bool GetVisitSlot(platform::Ref<platform::Transform>& visitPoint) const = 0;
  // The lowest free point whatever the visitor limit: an animal thief poses as a visitor.
  virtual bool GetThiefVisitSlot(platform::Ref<platform::Transform>& visitPoint) const = 0;
  // Counts a watching visitor until the handle is disposed.
  virtual platform::rx::Disposable RegisterVisitorObservation() = 0;
  virtual int ObservingVisitorCount() const = 0;
  // Whether the enclosure is worth watching (an animal out, no poo); replays.
  virtual platform::rx::Observable<bool> SatisfyingVisitStateObservable() const = 0;
  virtual bool IsSatisfying() const = 0;
  virtual bool IsSomeAnimalVisible() const = 0;
  virtual bool HasPoo() const = 0;
  // Added to a visitor's fee each time it finishes watching here.
  virtual float GetVisitFeeMultiplier() const = 0;
  // The emoji of one of the enclosure's animals, for thought bubbles.
  virtual std::string GetRepresentativeIcon() const = 0;

  // --- Food, poo and staff ---

  virtual ItemContainer* FoodContainer() const = 0;
  virtual ItemContainer* PooContainer() const = 0;
  virtual platform::Transform* FoodLoadPoint() const = 0;
  virtual platform::Transform* PooCollectPoint() const = 0;
  virtual bool IsFeedStaffNeeded() const = 0;
  // Fires when the trough runs empty while animals live here.
  virtual platform::rx::Observable<platform::rx::Unit> FeedStaffNeededObservable() const = 0;
  virtual int HungryAnimalCount() const = 0;
  // A snapshot for ranking staff tasks.
  virtual ZooSiteInfo CollectInfo() = 0;
  bool FeedTaskAssigned = false;
  bool CleanPooTaskAssigned = false;

  // --- Eating (animals) ---

  // The lowest trough slot with food that no animal has reserved; -1 and false when none.
  virtual bool GetAvailableEatPointIndex(int& eatPointIndex) const = 0;
  virtual bool ReserveEatPoint(int& eatPointIndex, platform::rx::Disposable& eatReservation) = 0;
  // False when the enclosure has no eat point of that index.
  virtual bool GetEatPoint(int eatPointIndex, platform::Ref<platform::Transform>& eatPoint,
                           platform::Ref<platform::Transform>& foodEatPoint) const = 0;
  // Plays the animal's sound while the enclosure is on screen.
  virtual void PlayAnimalSound(const std::string& animalName) = 0;

  // --- Animals leaving and coming back (thieves, tutorials) ---

  // Takes the most recently added animal away; false when there is none.
  virtual bool RemoveAnimal(AnimalConfig& removedAnimalConfig) = 0;
  // A stolen animal comes back; false when the enclosure is full.
  virtual bool ReAddAnimal() = 0;
  virtual bool TryUnlockFirstAnimal() = 0;

 protected:
  IZooSite() = default;
};
