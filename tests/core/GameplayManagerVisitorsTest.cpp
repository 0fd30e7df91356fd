// The hub's visitor and delivery-truck schedules, gated by the unlock progress.
#include <gtest/gtest.h>

#include <vector>

#include "agents/visitor/VisitorController.h"
#include "core/GameplayManager.h"
#include "data/GameplayConfig.h"
#include "data/ZoneConfig.h"
#include "data/GameplayData.h"
#include "items/GridItemContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/data/Prefab.h"
#include "sites/DeliveryTruck.h"
#include "sites/DeliveryTruckConfig.h"
#include "sites/StorageSite.h"
#include "support/SiteScene.h"

namespace {

using platform::Vector3;
using Tamberlin::Visitor::VisitorController;

// No walkable ground: visitors stay where they appear, so every one spawned can be counted.
class GameplayManagerVisitorsTest : public testing_support::SiteScene {
 protected:
  // Equal lower and upper bounds take the chance out of the interval, so the tests can name exact
  // times. Both levels are 6, which lets a single progress update open both schedules.
  GameplayManagerVisitorsTest() {
    config->VisitorSpawnRequiredProgressLevel = 6;
    config->DeliveryTruckSpawnRequiredProgressLevel = 6;
    config->VisitorSpawnDurationMinMax = {30.0f, 30.0f};
    config->FoodDeliveryInterval = 30.0f;
  }
  // Wires up by hand what a zone scene would provide. Call it before the first Step, so that the
  // hub starts with its gate, route and truck prefab in place.
  void MakeHub() {
    GameplayManager& hub = Hub();
    hub.gatePoint = &Create("Gate").transform();
    auto& route = Create("Route").AddComponent<DeliveryTruckConfig>();
    route.StopPoints.emplace_back(&Child(route, "A", Vector3(10, 0, 0)).transform());
    route.StopPoints.emplace_back(&Child(route, "B", Vector3(0, 0, 0)).transform());
    hub.deliveryTruckConfig = &route.gameObject();
    hub.deliveryTruckPrefab = platform::Prefab::Load("sites/DeliveryTruck");
  }
  static size_t Visitors() { return platform::FindObjectsOfType<VisitorController>().size(); }
  static size_t Trucks() { return platform::FindObjectsOfType<DeliveryTruck>().size(); }
  // Advances to a time counted from start and not by a fixed amount, so the small overshoot of
  // each call does not add up. The test must set start first, and the target must lie ahead of the
  // current time.
  void AdvanceTo(float seconds) { Advance(start + seconds - platform::Time::time()); }
  float start = 0.0f;
};

TEST_F(GameplayManagerVisitorsTest, VisitorsComeFiveSecondsAfterTheirLevelAndThenEveryPeriod) {
  MakeHub();
  Step();
  Advance(20.0f);
  EXPECT_EQ(Visitors(), 0U) << "below the visitor level nobody comes";
  Hub().Data().UpdateUnlockProgress(6);
  start = platform::Time::time();
  AdvanceTo(4.9f);
  EXPECT_EQ(Visitors(), 0U);
  AdvanceTo(5.1f);
  EXPECT_EQ(Visitors(), 1U) << "the first one 5 s in";
  AdvanceTo(34.9f);
  EXPECT_EQ(Visitors(), 1U);
  AdvanceTo(35.1f);
  EXPECT_EQ(Visitors(), 2U) << "then one every period";
  // A second schedule started here, at about 35 s, would send its own first visitor some 5 s later
  // and make the count at 65.1 s too high.
  Hub().Data().UpdateUnlockProgress(7);
  AdvanceTo(65.1f);
  EXPECT_EQ(Visitors(), 3U) << "a higher level does not start a second schedule";
}

struct GameplayManagerVisitorsSpeedup {
  float speedup;
  bool peakHour;
  float period;  // seconds between two visitors
};

class GameplayManagerVisitorsSpeedupTest : public GameplayManagerVisitorsTest,
                                           public testing::WithParamInterface<GameplayManagerVisitorsSpeedup> {};

// The normal interval is 30 s, the peak hour's 12 s.
TEST_P(GameplayManagerVisitorsSpeedupTest, AZoneWithItsOwnSpeedupLetsVisitorsInThatManyTimesAsOften) {
  const GameplayManagerVisitorsSpeedup& c = GetParam();
  config->Buff.VisitorSpawnDurationMinMax = {12.0f, 12.0f};
  // Every zone gets the speedup, so the result does not depend on which one the scene plays.
  for (ZoneConfig& zone : config->ZoneConfigs) zone.VisitorSpawnSpeedup = c.speedup;
  MakeHub();
  Hub().BuffPeakHourState = c.peakHour;
  Step();
  Hub().Data().UpdateUnlockProgress(6);
  start = platform::Time::time();
  AdvanceTo(5.1f);
  ASSERT_EQ(Visitors(), 1U) << "the first one 5 s in, whatever the zone";
  // Just before the second visitor is due. With a period of 4 s that is 8.8 s, and the visitor
  // comes at 9 s.
  AdvanceTo(5.0f + c.period - 0.2f);
  EXPECT_EQ(Visitors(), 1U);
  // Three periods after the first visitor: for 4 s they come at 5, 9, 13 and 17 s, so four are
  // there at 17.2 s. A drift in the period would show up more clearly here than after one.
  AdvanceTo(5.0f + 3.0f * c.period + 0.2f);
  EXPECT_EQ(Visitors(), 4U) << "then one every " << c.period << " s";
}

INSTANTIATE_TEST_SUITE_P(Zones, GameplayManagerVisitorsSpeedupTest,
                         testing::Values(GameplayManagerVisitorsSpeedup{1.0f, false, 30.0f},
                                         GameplayManagerVisitorsSpeedup{1.5f, false, 20.0f},
                                         GameplayManagerVisitorsSpeedup{3.0f, false, 10.0f},
                                         GameplayManagerVisitorsSpeedup{1.0f, true, 12.0f},
                                         GameplayManagerVisitorsSpeedup{3.0f, true, 4.0f}));

TEST_F(GameplayManagerVisitorsTest, AGroupIsBoundByTheFreeVisitSlotsOfTheOpenEnclosures) {
  MakeHub();
  Step();
  // Four are asked for, but the scene has no enclosure and so no free visit slot to fill.
  Hub().TrySpawnGroupOfVisitors(4);
  EXPECT_EQ(Visitors(), 0U) << "no enclosure, no room";
  Hub().SpawnVisitor();
  EXPECT_EQ(Visitors(), 1U) << "the schedule itself spawns regardless";
}

TEST_F(GameplayManagerVisitorsTest, TheFirstTruckComesAtOnceThenOneEveryDeliveryInterval) {
  // The level is reached before the hub's first frame, so the truck gate is already open when the
  // schedule starts.
  Hub().Data().UpdateUnlockProgress(6);
  MakeHub();
  // The truck needs somewhere to deliver: a storage that needs no unlocking, with an empty shelf
  // of four places.
  MakeSite<StorageSite>("Storage", [&](StorageSite& site) {
    site.identifier = UniqueGuidRef{SmallGuid(1300), {}};
    site.unlockable = false;
    auto& shelf = Child(site, "Goods").AddComponent<GridItemContainer>();
    shelf.SetCapacity(4, false);
    site.itemContainer = &shelf;
  });
  int seen = 0;
  size_t last = 0;
  // Counts arrivals and not the trucks present, because one may have left before the next comes.
  // Only a rise adds to seen. It returns false so that StepUntil runs all its frames and calls it
  // after each one.
  const auto count = [&] {
    const size_t now = Trucks();
    if (now > last) seen += static_cast<int>(now - last);
    last = now;
    return false;
  };
  Step();
  start = platform::Time::time();
  count();
  EXPECT_EQ(seen, 1) << "at once";
  // At 60 frames a second this is 29 s, just short of the 30 s interval. The 2 s that follow carry
  // it past.
  StepUntil(static_cast<int>(29.0f * 60.0f), count);
  EXPECT_EQ(seen, 1);
  StepUntil(static_cast<int>(2.0f * 60.0f), count);
  EXPECT_EQ(seen, 2) << "30 s later";
  EXPECT_EQ(Hub().GetTruckFillableStorageSites().size(), 1U);
}

TEST_F(GameplayManagerVisitorsTest, NoRouteNoTruckSchedule) {
  Hub().Data().UpdateUnlockProgress(6);
  Hub().gatePoint = &Create("Gate").transform();
  Hub().deliveryTruckPrefab = platform::Prefab::Load("sites/DeliveryTruck");
  // The storage, gate and prefab match the test above, so the missing route is the only thing that
  // can keep the truck away.
  MakeSite<StorageSite>("Storage", [&](StorageSite& site) {
    site.identifier = UniqueGuidRef{SmallGuid(1300), {}};
    site.unlockable = false;
    auto& shelf = Child(site, "Goods").AddComponent<GridItemContainer>();
    shelf.SetCapacity(4, false);
    site.itemContainer = &shelf;
  });
  Step(3);
  EXPECT_EQ(Trucks(), 0U);
}

}  // namespace
