/*
 * Covers the delivery of goods from storage shelf to truck route. FillStorage tops a shelf up to
 * its capacity with pooled items, and a truck drives the stops of its DeliveryTruckConfig, filling
 * the open storages listed for each stop it reaches and removing itself after the last. The tests
 * build storages, route and truck in that order and then step the simulation until a stop is
 * reached or the truck is gone. The hub decides whether a truck is worth sending, which depends on
 * an open storage.
 */
#include "sites/DeliveryTruck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/GameplayManager.h"
#include "items/GridItemContainer.h"
#include "items/Item.h"
#include "items/ItemMoveOption.h"
#include "platform/core/Transform.h"
#include "sites/DeliveryTruckConfig.h"
#include "sites/StorageSite.h"
#include "support/SiteScene.h"

using platform::Vector3;

namespace {

constexpr int DeliveryTruckTestMeatID = 1300;
// Unlike the first ID, this one gets its config record from the fixture's constructor, which lets
// a test have two shelves of the same goods.
constexpr int DeliveryTruckTestSecondID = 1399;

class DeliveryTruckTest : public testing_support::SiteScene {
 protected:
  DeliveryTruckTest() {
    StorageSiteConfig second;
    second.ID = UniqueGuidRef{SmallGuid(DeliveryTruckTestSecondID), {}};
    second.ItemType = ItemType::RedMeat;
    config->Site.storageSiteConfigs.push_back(second);
  }

  // With open set to false the site is unlockable and stays unregistered until it is unlocked.
  StorageSite& MakeStorage(int id, int capacity, bool open = true, const Vector3& at = Vector3(0.0f)) {
    return MakeSite<StorageSite>("Storage", [&](StorageSite& site) {
      site.identifier = UniqueGuidRef{SmallGuid(id), {}};
      site.unlockable = !open;
      site.itemType = ItemType::RedMeat;
      site.Transform().SetPosition(at);
      auto& shelf = Child(site, "Goods").AddComponent<GridItemContainer>();
      shelf.SetCapacity(capacity, false);
      site.itemContainer = &shelf;
    });
  }
  // An empty list gives a route without stop points, which the broken-route test relies on.
  DeliveryTruckConfig& MakeRoute(const std::vector<Vector3>& stops) {
    auto& route = Create("Route").AddComponent<DeliveryTruckConfig>();
    for (const Vector3& stop : stops) route.StopPoints.emplace_back(&Child(route, "Stop", stop).transform());
    return route;
  }
  DeliveryTruck& MakeTruck(DeliveryTruckConfig& route) {
    auto& truck = Create("Truck").AddComponent<DeliveryTruck>();
    truck.truckConfig = &route;
    // The truck destroys itself, so its end is watched through this Ref. Each new truck replaces
    // the one watched before.
    truckRef = &truck;
    return truck;
  }
  // The Ref yields null once the truck is destroyed. From then on the reference returned by
  // MakeTruck must not be used.
  bool TruckGone() const { return truckRef.Get() == nullptr; }
  platform::Ref<DeliveryTruck> truckRef;
};

TEST_F(DeliveryTruckTest, FillStorageMakesExactlyTheMissingGoods) {
  StorageSite& storage = MakeStorage(DeliveryTruckTestMeatID, 5);
  ASSERT_TRUE(storage.IsRegistered());
  // The return value is the number of goods made, not the number on the shelf: 5 for an empty
  // shelf, 0 for a full one, 3 when 2 of 5 are left.
  EXPECT_EQ(storage.FillStorage(), 5);
  EXPECT_EQ(storage.FillStorage(), 0) << "a full shelf takes nothing";
  Advance(1.0f);
  Item* item = nullptr;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(storage.ItemContainer()->RemoveItem(item));
  EXPECT_EQ(storage.FillStorage(), 3) << "2 of 5 left: 3 more";
  EXPECT_EQ(storage.ItemContainer()->Count(), 5);
}

TEST_F(DeliveryTruckTest, GoodsEatenOrBinnedComeBackFromThePoolWholeAndStill) {
  StorageSite& storage = MakeStorage(DeliveryTruckTestMeatID, 3);
  auto* shelf = dynamic_cast<GridItemContainer*>(storage.ItemContainer());
  ASSERT_NE(shelf, nullptr);
  shelf->SetLayout(Vector3(0.5f), {2, 2}, 4);  // all three on show
  ASSERT_EQ(storage.FillStorage(), 3);
  Advance(1.0f);
  // Both pointers are used again after DestroyItem. That works because pooled items are switched
  // off and kept for reuse rather than deleted.
  Item* vanished = nullptr;
  Item* dropped = nullptr;
  ASSERT_TRUE(storage.ItemContainer()->RemoveItem(vanished));
  ASSERT_TRUE(storage.ItemContainer()->RemoveItem(dropped));
  ASSERT_TRUE(vanished->IsPooled()) << "a delivery's goods come from the pool";
  // One shrinks away as an animal eats it; the other is taken mid-flight and binned at once.
  vanished->DestroyItem(true);
  platform::Transform& hands = Child(storage, "Hands", Vector3(3.0f, 1.0f, 0.0f)).transform();
  dropped->MoveTo(hands, ItemMoveOption::Default);
  // A few steps leave the item between shelf and hands, so it is binned with its flight
  // unfinished.
  Step(5);
  dropped->DestroyItem(false);
  Advance(1.0f);
  EXPECT_FALSE(vanished->gameObject().activeInHierarchy());
  EXPECT_FALSE(dropped->gameObject().activeInHierarchy());

  EXPECT_EQ(storage.FillStorage(), 2);
  // Gives a leftover flight or shrinking time to show itself before the items are examined.
  Advance(1.0f);
  for (Item* again : {vanished, dropped}) {
    EXPECT_TRUE(again->gameObject().activeInHierarchy()) << "the same objects serve the next delivery";
    EXPECT_EQ(again->Type(), ItemType::RedMeat);
    EXPECT_EQ(again->Transform().localScale(), Vector3(1.0f)) << "not shrunk by its last vanish";
    EXPECT_FALSE(again->IsMoving()) << "its old flight to the hands is over";
    EXPECT_EQ(again->Transform().parent(), &storage.ItemContainer()->transform()) << "on the shelf, not in the hands";
  }
  EXPECT_EQ(storage.ItemContainer()->Count(), 3);
}

TEST_F(DeliveryTruckTest, TheTruckDrivesItsRouteFillsTheShelfAtItsStopAndIsRemovedAfterTheLast) {
  StorageSite& storage = MakeStorage(DeliveryTruckTestMeatID, 6);
  DeliveryTruckConfig& route = MakeRoute({{20, 0, -5}, {4, 0, -5}, {-20, 0, -5}});
  // The number is the index of the stop at which this storage is filled, here the middle one at x
  // = 4.
  route.loadPointEntries.push_back({&storage, 1});
  DeliveryTruck& truck = MakeTruck(route);
  Step();
  EXPECT_LT(glm::distance(truck.Transform().position(), Vector3(20, 0, -5)), 1e-3f) << "appears at the first stop";
  EXPECT_EQ(storage.ItemContainer()->Count(), 0) << "nothing is filled at the first stop";
  // The first argument caps the wait at 600 steps, so a truck that never arrives fails the test
  // instead of hanging it.
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return truck.ReachedStopIndex() >= 1; }));
  EXPECT_LT(glm::distance(truck.Transform().position(), Vector3(4, 0, -5)), 0.05f);
  EXPECT_EQ(storage.ItemContainer()->Count(), 6) << "filled to capacity at its stop";
  // It looks along the road it drives (west).
  const Vector3 forward = truck.Transform().rotation() * Vector3(0, 0, 1);
  // Driving from x = 20 to x = 4 points along negative x, so the turned forward axis should have
  // an x close to -1.
  EXPECT_LT(forward.x, -0.99f);
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return TruckGone(); })) << "removed after the last stop";
}

TEST_F(DeliveryTruckTest, BrokenRoutesNeitherCrashNorLeaveATruckParked) {
  // An open storage is needed here: without one a truck is removed whatever its route, and the
  // cases would prove nothing about the stops.
  MakeStorage(DeliveryTruckTestMeatID, 4);
  struct Case {
    const char* what;
    std::vector<Vector3> stops;
  };
  // Each case lacks a usable direction somewhere. Two equal stops give a zero-length one, which
  // turns into NaN when normalised.
  const Case cases[] = {
      {"no stop points", {}},
      {"a single stop", {{1, 0, 1}}},
      {"two equal stops in a row", {{1, 0, 1}, {1, 0, 1}, {5, 0, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DeliveryTruck& truck = MakeTruck(MakeRoute(c.stops));
    bool finite = true;
    ASSERT_TRUE(StepUntil(60 * 5, [&] {
      // Checked before the truck is touched, since it may have been destroyed during the last
      // step.
      if (TruckGone()) return true;
      const Vector3 p = truck.Transform().position();
      const platform::Quaternion q = truck.Transform().rotation();
      // Accumulated over the steps, so a single bad position or rotation is remembered even if
      // later ones are finite.
      finite = finite && std::isfinite(p.x) && std::isfinite(p.z) && std::isfinite(q.w) && std::isfinite(q.y);
      return false;
    }));
    EXPECT_TRUE(finite) << "no NaN on the way";
  }
}

TEST_F(DeliveryTruckTest, WithoutAnyOpenStorageTheTruckIsRemovedAtOnce) {
  // The route itself is sound, which leaves the missing storage as the reason for the removal.
  DeliveryTruckConfig& route = MakeRoute({{0, 0, 0}, {5, 0, 0}});
  MakeTruck(route);
  Hub();
  ASSERT_FALSE(Hub().HasStorageSite());
  Step(2);
  EXPECT_TRUE(TruckGone());
}

TEST_F(DeliveryTruckTest, LockedShelvesAreSkippedAndOneOpenedOnTheWayIsFilledInEntryOrder) {
  StorageSite& first = MakeStorage(DeliveryTruckTestMeatID, 3, true);
  StorageSite& locked = MakeStorage(DeliveryTruckTestSecondID, 3, false);
  ASSERT_FALSE(locked.IsRegistered());
  DeliveryTruckConfig& route = MakeRoute({{0, 0, 0}, {0, 0, 16}, {0, 0, 32}});
  // Listed before the open storage on purpose: once unlocked it must come first in the result,
  // which shows that entry order counts and not the order of opening.
  route.loadPointEntries.push_back({&locked, 2});
  route.loadPointEntries.push_back({&first, 2});
  DeliveryTruck& truck = MakeTruck(route);
  Step();
  EXPECT_TRUE(route.GetItemSourcesAtStopPointIndex(2) == std::vector<StorageSite*>{&first});
  locked.TryUnlockAutomatically();  // opened while the truck is on its way
  ASSERT_TRUE(locked.IsRegistered());
  EXPECT_TRUE((route.GetItemSourcesAtStopPointIndex(2) == std::vector<StorageSite*>{&locked, &first}));
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return truck.ReachedStopIndex() >= 2; }));
  EXPECT_EQ(first.ItemContainer()->Count(), 3);
  EXPECT_EQ(locked.ItemContainer()->Count(), 3);
  // Three goods for each of the two shelves; the one opened on the way is filled like the other.
  EXPECT_EQ(truck.DeliveredItemCount(), 6);
  EXPECT_EQ(Hub().GetTruckFillableStorageSites().size(), 2U);
}

TEST_F(DeliveryTruckTest, TheScheduleSendsATruckOnlyWhenAStorageIsOpen) {
  Hub().deliveryTruckPrefab = platform::Prefab::Load("sites/DeliveryTruck");
  Hub().TrySpawnDeliveryTruck();
  Step();
  EXPECT_EQ(platform::FindObjectOfType<DeliveryTruck>(), nullptr) << "no storage: no truck";
  MakeStorage(DeliveryTruckTestMeatID, 3);
  Hub().TrySpawnDeliveryTruck();
  // No step in between: the truck exists as soon as the call returns.
  EXPECT_NE(platform::FindObjectOfType<DeliveryTruck>(), nullptr);
}

}  // namespace
