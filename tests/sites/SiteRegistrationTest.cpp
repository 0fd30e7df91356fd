/*
 * Checks what the zone hub knows about its sites: the list of open sites, the item sources, the
 * trash bins, the calls for feeding staff and the rebuilding of the walkable area. Sites are built
 * open or locked, then opened, harvested or destroyed, and the hub is asked again after each
 * change. Destroyed sites are given a frame to leave. A last test covers the idle points, which
 * are plain positions set on the hub.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/GameplayManager.h"
#include "items/PickupableItemContainer.h"
#include "items/StackItemContainer.h"
#include "platform/nav/NavMeshSurface.h"
#include "sites/GrassProductionSite.h"
#include "sites/TrashBinSite.h"
#include "sites/UnlockableWrapperSite.h"
#include "support/SiteScene.h"

using platform::Vector3;

namespace {

// How open sites join the zone hub.
class SiteRegistrationTest : public testing_support::SiteScene {
 protected:
  // One second of growth and two free slots keep the waits short and leave money out of these
  // tests.
  SiteRegistrationTest() {
    for (auto& record : config->Site.productionSiteConfigs) {
      if (auto* grass = dynamic_cast<GrassProductionSiteConfig*>(record.get())) {
        grass->GrassGrowDuration = 1.0f;
        grass->MaxSlotCount = 2;
        grass->GrassSlotUnlockCosts = {0, 0};
      }
    }
  }
  // Writes the slot count into the record before building the site, so the slots are planted from
  // the start without any unlocking.
  GrassProductionSite& MakeField(int slots) {
    auto state = Hub().Data().LoadProductionSiteStateData(ItemType::Grass, UniqueGuidRef{SmallGuid(2200), {}}).state;
    dynamic_cast<Tamberlin::Data::GrassProductionSiteStateData&>(*state).SlotCount = slots;
    return MakeSite<GrassProductionSite>("Field", [this](GrassProductionSite& site) {
      site.identifier = UniqueGuidRef{SmallGuid(2200), {}};
      site.unlockable = false;
      site.itemContainer = &Child(site, "Produce").AddComponent<PickupableItemContainer>();
      for (int slot = 0; slot < 2; ++slot) {
        GrassProductionSite::GrassSlotConfigEntry entry;
        entry.SpawnPoint = &Child(site, "Spawn", Vector3(static_cast<float>(slot), 0.0f, 0.0f)).transform();
        entry.IdlePoint = entry.SpawnPoint;
        site.grassSlotConfigs.push_back(entry);
      }
    });
  }
};

TEST_F(SiteRegistrationTest, AFoodSourceCallsFeedStaffWhenItsContainerStopsBeingEmptyNotOnRepeats) {
  int calls = 0;
  // Subscribed before the field exists, so a call made while it registers would be counted too.
  Hub().FeedStaffNeededObservable().Subscribe([&] { ++calls; }).AddTo(Hub());
  GrassProductionSite& field = MakeField(2);
  ASSERT_EQ(Hub().ItemSources().size(), 1u);
  EXPECT_EQ(Hub().ItemSources()[0], static_cast<IItemSource*>(&field));
  EXPECT_EQ(calls, 0) << "empty at first";
  // Both slots were planted together and ripen together.
  Advance(0.5f + 1.0f + 0.5f + 0.4f + 0.1f);
  // By now 2.5 s have passed and ripeness was due at 0.5 + 1.0 + 0.5 + 0.4 = 2.4 s. Two items also
  // fill the container, since its room equals the two slots.
  EXPECT_EQ(field.ItemContainer()->Count(), 2);
  const int afterRipening = calls;
  EXPECT_EQ(afterRipening, 1) << "both ripen on the same frame: one publication";
  Advance(1.0f);
  EXPECT_EQ(calls, afterRipening) << "nothing new while nothing changes";
  // Taking one of two items leaves the container neither full nor empty. The freed slot replants,
  // but two frames are far too short for a new tuft to ripen and blur the count.
  field.SpawnedGrass(0)->PickupableItem()->OnPickup();
  Step(2);
  EXPECT_EQ(calls, afterRipening + 1) << "Full to Normal is a change";
  field.SpawnedGrass(1)->PickupableItem()->OnPickup();
  Step(2);
  EXPECT_EQ(calls, afterRipening + 1) << "becoming empty calls nobody";
}

TEST_F(SiteRegistrationTest, EachKindLandsInItsListAndOnlyRuntimeOpeningsRebuildTheWalkableArea) {
  auto& surface = Create("Ground").AddComponent<platform::NavMeshSurface>();
  Hub().navMeshSurface = &surface;
  // Later counts are compared with this one, so builds made before the sites appear do not matter.
  const int builds = Hub().NavMeshBuildCount();
  auto& bin = MakeSite<TrashBinSite>("Bin", [this](TrashBinSite& site) {
    site.itemContainer = &Child(site, "Sink").AddComponent<StackItemContainer>();
  });
  // A price keeps the new ground locked when it is created, which the check on the active sites
  // depends on.
  config->Site.unlockableWrapperSiteConfig.UnlockCost = 100;
  auto& wrapper = MakeSite<UnlockableWrapperSite>("Ground", [](UnlockableWrapperSite& site) {
    site.identifier = UniqueGuidRef{SmallGuid(9300), {}};
  });
  EXPECT_EQ(Hub().ActiveSites().size(), 1u) << "a locked site is not registered";
  EXPECT_EQ(Hub().NavMeshBuildCount(), builds) << "sites open at load share the first-frame build";
  EXPECT_EQ(Hub().GetClosestTrashBinSite(Vector3(0.0f)), &bin);
  EXPECT_TRUE(Hub().ItemSources().empty());
  // Opens the ground without payment. It joins the hub within the call and causes exactly one
  // rebuild.
  wrapper.TryUnlockAutomatically();
  EXPECT_EQ(Hub().ActiveSites().size(), 2u);
  EXPECT_EQ(Hub().NavMeshBuildCount(), builds + 1) << "new ground opened during play";
  platform::Destroy(wrapper.gameObject());
  Step();
  EXPECT_EQ(Hub().ActiveSites().size(), 1u) << "a destroyed site leaves the hub";
}

TEST_F(SiteRegistrationTest, TheFoodQueriesSeeOpenSourcesAndOnlyTheNonEmptyOnesByType) {
  EXPECT_FALSE(Hub().HasStorageSite());
  EXPECT_TRUE(Hub().FindNonEmptyItemSources().empty());
  GrassProductionSite& field = MakeField(2);
  // An open source counts as storage even while it is empty. The query for non-empty sources is
  // the one that looks at its contents.
  EXPECT_TRUE(Hub().HasStorageSite());
  EXPECT_TRUE(Hub().IsStorageSiteValid(field));
  EXPECT_TRUE(Hub().FindNonEmptyItemSources().empty()) << "nothing has grown yet";
  Advance(0.5f + 1.0f + 0.5f + 0.4f + 0.1f);
  ASSERT_GT(field.ItemContainer()->Count(), 0);
  const auto sources = Hub().FindNonEmptyItemSources();
  ASSERT_EQ(sources.size(), 1u);
  // The result is keyed by item type, so both ripe tufts of this field come under one grass entry.
  EXPECT_EQ(sources.count(ItemType::Grass), 1u);
  EXPECT_EQ(sources.at(ItemType::Grass), static_cast<IItemSource*>(&field));
  platform::Destroy(field.gameObject());
  Step();
  EXPECT_FALSE(Hub().HasStorageSite()) << "a destroyed source is not offered";
  EXPECT_TRUE(Hub().FindNonEmptyItemSources().empty());
}

TEST_F(SiteRegistrationTest, IdleStaffGetOneOfTheAuthoredIdlePointsOrNoneWhenThereIsNone) {
  // A value that no idle point uses, so an unwanted write on failure can be noticed.
  platform::Vector3 point(7.0f);
  EXPECT_FALSE(Hub().GetRandomAgentIdlePoint(point)) << "a zone without idle points";
  EXPECT_EQ(point, platform::Vector3(7.0f)) << "left as it was";
  Hub().agentIdlePoints = {Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 2.0f), Vector3(-3.0f, 0.0f, 0.0f)};
  std::vector<int> picked(Hub().agentIdlePoints.size(), 0);
  // With three equally likely points, the chance that 60 draws miss a given one is (2/3)^60, about
  // 3 in 100 billion, so the check on use does not fail by bad luck.
  for (int i = 0; i < 60; ++i) {
    ASSERT_TRUE(Hub().GetRandomAgentIdlePoint(point));
    const auto it = std::find(Hub().agentIdlePoints.begin(), Hub().agentIdlePoints.end(), point);
    ASSERT_NE(it, Hub().agentIdlePoints.end()) << "an authored point";
    // The iterator's distance from the start is the index of the point, and so of its counter.
    ++picked[static_cast<size_t>(it - Hub().agentIdlePoints.begin())];
  }
  for (int count : picked) EXPECT_GT(count, 0) << "every point is used";
}

}  // namespace
