/*
 * Plays through the life of a chicken run in simulated time. The site lays an egg under the
 * highest free ID, the egg hatches into a chicken that can be picked up, and picking it up turns
 * it into meat and frees its ID for a later egg. Laying keeps to a fixed beat and stops at the
 * production limit. Most timings below are sums of the laying interval and the hatching time, so
 * changing either constant shifts what each check sees.
 */
#include "sites/ChickenMeatProductionSite.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/GameplayManager.h"
#include "items/PickupableItemContainer.h"
#include "platform/core/Time.h"
#include "sites/PolymorphChicken.h"
#include "support/SiteScene.h"

using platform::Vector3;
using ChickenState = PolymorphChicken::State;

namespace {

// Names the site in MakeRun and looks up its saved state in the upgrade test, so both must use the
// same value.
constexpr int RunID = 1200;
constexpr float Interval = 1.0f;
constexpr float Hatch = 3.0f;  // the chicken template's hatching time

class ChickenMeatProductionSiteTest : public testing_support::SiteScene {
 protected:
  ChickenMeatProductionSiteTest() {
    // The records are of mixed types, so the chicken one is found by its dynamic type. The config
    // must contain one, because run is used right after the loop.
    for (auto& record : config->Site.productionSiteConfigs) {
      if (auto* chicken = dynamic_cast<ChickenProductionSiteConfig*>(record.get())) run = chicken;
    }
    // Matches the three egg points in MakeRun, which give the IDs 0 to 2.
    run->ProductionLimit = 3;
    // The upgrade level is the index here: level 0 lays every second, level 1 every half second.
    run->ProductionIntervalUpgradeConfig.entries = {{Interval, 0}, {0.5f, 100}};
  }

  // One egg point per ID, each with `points` wander points.
  ChickenMeatProductionSite& MakeRun(int points = 3) {
    return MakeSite<ChickenMeatProductionSite>("Chicken run", [this, points](ChickenMeatProductionSite& site) {
      site.identifier = UniqueGuidRef{SmallGuid(RunID), {}};
      site.unlockable = false;
      auto& container = Child(site, "Meat").AddComponent<PickupableItemContainer>();
      site.itemContainer = &container;
      site.chickenContainerRoot = &Child(site, "Chickens").transform();
      for (int id = 0; id < 3; ++id) {
        ChickenMeatProductionSite::AnimalSiteConfigEntry entry;
        // The x position equals the ID, so an egg's place shows which ID it took.
        entry.EggPoint = &Child(site, "Egg", Vector3(static_cast<float>(id), 0.0f, 0.0f)).transform();
        for (int p = 0; p < points; ++p) {
          entry.IdlePoints.emplace_back(
              &Child(site, "Wander", Vector3(static_cast<float>(p) * 2.0f, 0.0f, 3.0f)).transform());
        }
        site.animalSiteConfigs.push_back(entry);
      }
    });
  }
  // Searches below the container root only, so a chicken that has been moved to another parent is
  // no longer found.
  std::vector<PolymorphChicken*> Chickens(ChickenMeatProductionSite& site) {
    std::vector<PolymorphChicken*> found;
    site.chickenContainerRoot->gameObject().GetComponentsInChildren(found, true);
    return found;
  }
  PolymorphChicken* WithID(ChickenMeatProductionSite& site, int id) {
    for (PolymorphChicken* chicken : Chickens(site)) {
      if (chicken->ID() == id) return chicken;
    }
    return nullptr;
  }

  ChickenProductionSiteConfig* run = nullptr;
};

TEST_F(ChickenMeatProductionSiteTest, EggsTakeTheHighestFreeIDAndHatchIntoPickableChickens) {
  ChickenMeatProductionSite& site = MakeRun();
  EXPECT_FLOAT_EQ(site.ProductionInterval(), Interval);
  ASSERT_EQ(Chickens(site).size(), 1u) << "the first egg at once";
  PolymorphChicken* first = Chickens(site)[0];
  EXPECT_EQ(first->ID(), 2) << "none alive: the highest ID";
  Step();
  EXPECT_EQ(first->CurrentState(), ChickenState::Egg);
  EXPECT_EQ(first->Transform().position(), site.animalSiteConfigs[2].EggPoint->position());
  EXPECT_FALSE(first->PickupableItem()->IsPickupable());
  // Two more eggs are due, one after each interval, and they take the remaining IDs 1 and 0.
  Advance(Interval);
  Advance(Interval);
  EXPECT_EQ(site.ChickenCount(), 3);
  EXPECT_NE(WithID(site, 1), nullptr);
  EXPECT_NE(WithID(site, 0), nullptr);
  // Brings the time since the first egg to just over 3 s. That one has hatched, while the eggs
  // laid at about 1 s and 2 s have not, hence a count of one.
  Advance(Hatch - 2.0f * Interval + 0.05f);
  EXPECT_EQ(first->CurrentState(), ChickenState::Chicken);
  EXPECT_TRUE(first->PickupableItem()->IsPickupable());
  EXPECT_EQ(site.ItemContainer()->Count(), 1) << "only hatched chickens count as produce";
}

TEST_F(ChickenMeatProductionSiteTest, AFullRunWaitsForAPickUpAndLaysTheNextEggOnItsRegularBeat) {
  ChickenMeatProductionSite& site = MakeRun();
  const float start = platform::Time::time();
  // Comes to 5.2 s: the third egg is laid at 2 s and hatches at 5 s. The beats at 3, 4 and 5 s
  // find the run full.
  Advance(2.0f * Interval + Hatch + 0.2f);  // all three hatched
  EXPECT_EQ(site.ChickenCount(), 3);
  EXPECT_EQ(Chickens(site).size(), 3u) << "attempts at the limit lay nothing";
  PolymorphChicken* middle = WithID(site, 1);
  ASSERT_NE(middle, nullptr);
  const platform::Ref<PolymorphChicken> picked(middle);
  middle->PickupableItem()->OnPickup();
  EXPECT_EQ(picked->CurrentState(), ChickenState::ChickenMeat) << "picked up as meat";
  EXPECT_TRUE(picked->poofFX->activeSelf()) << "with a puff";
  EXPECT_EQ(site.ChickenCount(), 2);
  EXPECT_TRUE(site.OccupiedIDs().IsSet(0));
  EXPECT_FALSE(site.OccupiedIDs().IsSet(1));
  EXPECT_TRUE(site.OccupiedIDs().IsSet(2));
  EXPECT_EQ(site.NextFreeID(), 1) << "chickens 0 and 2 alive: the next is 1";
  // The picked chicken is carried off; the run lays again only on its beat, 6 s after the start.
  picked->Transform().SetParent(nullptr, true);
  Advance(PolymorphChicken::PoofDuration + 0.05f);
  EXPECT_FALSE(picked->poofFX->activeSelf()) << "that clears";
  // The pick-up at about 5.2 s does not restart the interval. The count is still 2 at 5.9 s and is
  // 3 at 6.1 s, whereas an interval counted from the pick-up would end only at 6.2 s. The puff has
  // to be over before 5.9 s, or the wait below would be negative.
  const float nextBeat = start + 6.0f * Interval;
  Advance(nextBeat - platform::Time::time() - 0.1f);
  EXPECT_EQ(site.ChickenCount(), 2);
  Advance(0.2f);
  EXPECT_EQ(site.ChickenCount(), 3);
  // The picked chicken has left the container root, so this search can only find the new egg.
  PolymorphChicken* egg = WithID(site, 1);
  ASSERT_NE(egg, nullptr);
  EXPECT_NE(egg, picked.Get());
  EXPECT_EQ(egg->CurrentState(), ChickenState::Egg);
}

TEST_F(ChickenMeatProductionSiteTest, AChickenWithOneWanderPointKeepsGoingBackToIt) {
  ChickenMeatProductionSite& site = MakeRun(1);
  PolymorphChicken* chicken = Chickens(site)[0];
  Advance(Hatch + 12.0f);
  EXPECT_EQ(chicken->CurrentIdlePointIndex(), 0);
  // The first chicken has ID 2, so its wander points are those of entry 2.
  const Vector3 point = site.animalSiteConfigs[2].IdlePoints[0]->position();
  EXPECT_LT(glm::distance(chicken->Transform().position(), point), 0.01f);
}

TEST_F(ChickenMeatProductionSiteTest, WithSeveralPointsAChickenNeverPicksThePointItIsAt) {
  ChickenMeatProductionSite& site = MakeRun(3);
  PolymorphChicken* chicken = Chickens(site)[0];
  Advance(Hatch + 0.05f);
  std::vector<int> visited{chicken->CurrentIdlePointIndex()};
  for (int cycle = 0; cycle < 8; ++cycle) {
    Advance(chicken->wanderCycleDuration);
    visited.push_back(chicken->CurrentIdlePointIndex());
  }
  // Only neighbouring readings are compared: going back to an earlier point, as in 0, 1, 0, is
  // allowed, but staying put is not.
  for (size_t i = 1; i < visited.size(); ++i) EXPECT_NE(visited[i], visited[i - 1]) << "cycle " << i;
}

TEST_F(ChickenMeatProductionSiteTest, AnUpgradeOfTheIntervalTakesEffectAtOnce) {
  ChickenMeatProductionSite& site = MakeRun();
  auto state = std::dynamic_pointer_cast<Tamberlin::Data::ChickenProductionSiteStateData>(
      Hub().Data().LoadProductionSiteStateData(ItemType::ChickenMeat, UniqueGuidRef{SmallGuid(RunID), {}}).state);
  state->ProductionIntervalUpgradeState->CurrentUpgradeLevel = 1;
  // The level was written straight into the state, so the change has to be announced by hand. No
  // time passes before the check.
  state->NotifyStateChange();
  EXPECT_FLOAT_EQ(site.ProductionInterval(), 0.5f);
}

}  // namespace
