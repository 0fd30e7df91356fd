/*
 * Checks a seaweed bed from its first offer to the harvest of a frond. The fixture shortens the
 * configuration and keeps hold of the bed's saved record, which a test may change before it builds
 * the site. A frond drifts to its spot first and then ripens there, so there is no toss at the end
 * as there is for grass. Picking it up swaps its plant view for the item view and frees the slot.
 */
#include "sites/SeaweedProductionSite.h"

#include <gtest/gtest.h>

#include "core/GameplayManager.h"
#include "items/PickupableItemContainer.h"
#include "support/SiteScene.h"

using platform::Vector3;
using SeaweedState = PolymorphSeaweed::State;

namespace {

constexpr int BedID = 3200;

class SeaweedProductionSiteTest : public testing_support::SiteScene {
 protected:
  SeaweedProductionSiteTest() {
    for (auto& record : config->Site.productionSiteConfigs) {
      if (auto* weed = dynamic_cast<SeaweedProductionSiteConfig*>(record.get())) bed = weed;
    }
    bed->GrassGrowDuration = 3.0f;
    bed->MaxSlotCount = 2;
    bed->GrassSlotUnlockCosts = {50, 80};
    // Loaded after the prices are set, because a fresh record is expected to carry the first
    // slot's price of 50.
    auto state = Hub().Data().LoadProductionSiteStateData(ItemType::SeaWeed, UniqueGuidRef{SmallGuid(BedID), {}}).state;
    // Shared with the data store, so writing through it changes what the site reads. A state of
    // another type would leave this null.
    record = std::dynamic_pointer_cast<Tamberlin::Data::SeaweedProductionSiteStateData>(state);
  }

  SeaweedProductionSite& MakeBed() {
    return MakeSite<SeaweedProductionSite>("Seaweed bed", [this](SeaweedProductionSite& site) {
      site.identifier = UniqueGuidRef{SmallGuid(BedID), {}};
      site.unlockable = false;
      site.itemContainer = &Child(site, "Produce").AddComponent<PickupableItemContainer>();
      site.grassContainerRoot = &Child(site, "Fronds").transform();
      site.unlockInteractRegionPrefab = platform::Prefab::Load("regions/UnlockRegion");
      for (int slot = 0; slot < 2; ++slot) {
        const Vector3 at(2.0f * static_cast<float>(slot), 0.0f, 0.0f);
        SeaweedProductionSite::GrassSlotConfigEntry entry;
        entry.SpawnPoint = &Child(site, "Deep", at + Vector3(0.0f, -0.5f, -1.0f)).transform();
        entry.IdlePoint = &Child(site, "Spot", at).transform();
        entry.UnlockInteractRegionPoint = &Child(site, "Offer", at).transform();
        platform::GameObject& ripple = Child(site, "Ripple", at);
        // Starts hidden, so a ripple seen later must have been switched on by the site.
        ripple.SetActive(false);
        entry.WaterRippleFX = &ripple;
        site.grassSlotConfigs.push_back(entry);
      }
    });
  }

  SeaweedProductionSiteConfig* bed = nullptr;
  std::shared_ptr<Tamberlin::Data::SeaweedProductionSiteStateData> record;
};

TEST_F(SeaweedProductionSiteTest, ANewBedStartsWithNoSlotAndThePriceOfTheFirst) {
  EXPECT_EQ(record->SlotCount, 0);
  EXPECT_EQ(record->CurrentSlotUnlockState, (Tamberlin::Data::UnlockState{false, 50}));
  SeaweedProductionSite& site = MakeBed();
  EXPECT_EQ(site.SpawnedSeaweed(0), nullptr);
  // Slot 0 costs 50 here, so it is offered at once, without a tutorial step to hand it out.
  ASSERT_NE(site.SlotUnlockRegion(), nullptr) << "seaweed slots are always sold for money";
}

TEST_F(SeaweedProductionSiteTest, AFrondDriftsToItsSpotWithARippleAndRipensThere) {
  record->SlotCount = 1;
  SeaweedProductionSite& site = MakeBed();
  PolymorphSeaweed* weed = site.SpawnedSeaweed(0);
  ASSERT_NE(weed, nullptr);
  const auto& slot = site.grassSlotConfigs[0];
  EXPECT_TRUE(slot.WaterRippleFX->activeSelf());
  EXPECT_EQ(weed->CurrentState(), SeaweedState::Little);
  EXPECT_TRUE(weed->plantRoot->activeSelf());
  EXPECT_FALSE(weed->itemRoot->activeSelf());
  // The drift takes 0.5 s; the extra 0.05 s makes sure the frond has arrived and changed parent.
  Advance(0.55f);
  EXPECT_EQ(weed->Transform().parent(), slot.IdlePoint.Get()) << "parented to its spot on arrival";
  EXPECT_EQ(weed->Transform().position(), slot.IdlePoint->position());
  // Ripeness is due at 0.5 + 3.0 + 0.4 = 3.9 s. This stops at about 3.85 s, and the next 0.1 s
  // passes it.
  Advance(3.0f + 0.4f - 0.1f);
  EXPECT_EQ(site.ItemContainer()->Count(), 0);
  Advance(0.1f);
  EXPECT_EQ(site.ItemContainer()->Count(), 1);
  EXPECT_EQ(weed->CurrentState(), SeaweedState::FullyGrown);
  EXPECT_TRUE(weed->PickupableItem()->IsPickupable());
  weed->PickupableItem()->OnPickup();
  EXPECT_EQ(weed->CurrentState(), SeaweedState::Item);
  EXPECT_FALSE(weed->plantRoot->activeSelf()) << "picked up it becomes the bundle";
  EXPECT_TRUE(weed->itemRoot->activeSelf());
  // The replacement must be there straight after the pickup, with no frame in between.
  EXPECT_NE(site.SpawnedSeaweed(0), nullptr);
  EXPECT_NE(site.SpawnedSeaweed(0), weed) << "the slot grows a new frond";
}

}  // namespace
