/*
 * Carries the counts of one enclosure together with a reference back to it. The constructor copies
 * the counts and only getters expose them, so they do not follow later changes in the enclosure.
 * FoodCount is the exception, a public member set after construction.
 */
#pragma once

#include "core/IZooSite.h"
#include "platform/core/InterfaceRef.h"

// A snapshot of one enclosure for ranking staff tasks. The dispatcher fills
// FoodCount in itself.
class ZooSiteInfo {
 public:
  // Five int arguments stand side by side, so two in the wrong order still compile.
  ZooSiteInfo(IZooSite& zooSite, int visitorCount, int observingVisitorCount, int animalCount, int hungryAnimalCount,
              int pooCount)
      : zooSite(zooSite),
        visitorCount(visitorCount),
        observingVisitorCount(observingVisitorCount),
        animalCount(animalCount),
        hungryAnimalCount(hungryAnimalCount),
        pooCount(pooCount) {}

  IZooSite* ZooSite() const { return zooSite.Get(); }
  int VisitorCount() const { return visitorCount; }
  int ObservingVisitorCount() const { return observingVisitorCount; }
  int AnimalCount() const { return animalCount; }
  int HungryAnimalCount() const { return hungryAnimalCount; }
  int PooCount() const { return pooCount; }
  // Stays 0 until written, so 0 does not tell an unfilled count from no food.
  int FoodCount = 0;

 private:
  platform::InterfaceRef<IZooSite> zooSite;
  int visitorCount;
  int observingVisitorCount;
  int animalCount;
  int hungryAnimalCount;
  int pooCount;
};
