/*
 * Drives a grass field through its life and checks slots, growth, produce, payment and saving. The
 * tests usually write the saved record first and build the site afterwards, because a new site
 * takes its slot count and the remaining price of the next slot from that record. Game time moves
 * only when a test calls Step or Advance, so each wait is worked out from the growth timings. From
 * there a tuft passes from its slot into the shared container, and taking it out again makes the
 * slot plant the next one. Record and site are tied together by the same field identifier.
 */
#include "sites/GrassProductionSite.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/GameplayManager.h"
#include "items/PickupableItemContainer.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "player/ActionInteractRegion.h"
#include "player/UnlockInteractRegion.h"
#include "progression/GuideManager.h"
#include "sites/ModelAnimator.h"
#include "support/SiteScene.h"

using platform::Vector3;
using GrassState = PolymorphGrass::State;

namespace {

constexpr int FieldID = 2200;

// The shipped grass field record with short, test-sized numbers.
class GrassProductionSiteTest : public testing_support::SiteScene {
 protected:
  // Changes the loaded configuration in place, before any test body builds a site. The pointer
  // found by the cast is used unchecked, so the configuration must hold a grass record. If there
  // were several, the last one would be changed.
  GrassProductionSiteTest() {
    for (auto& record : config->Site.productionSiteConfigs) {
      if (auto* grass = dynamic_cast<GrassProductionSiteConfig*>(record.get())) field = grass;
    }
    field->GrassGrowDuration = 2.0f;
    field->MaxSlotCount = 3;
    // Indexed by slot: slot 0 is free, slot 1 costs 100 and slot 2 costs 200. With one slot open
    // the price on offer is therefore the entry at index 1.
    field->GrassSlotUnlockCosts = {0, 100, 200};
  }

  // Gives a live reference into the stored state, so assignments through it are what the next site
  // starts from. The local pointer ends with the call, so the reference relies on the data store
  // keeping the state. The tests fetch it afresh after Kill, Reload and StartOver. A state of
  // another type makes the cast throw.
  Tamberlin::Data::GrassProductionSiteStateData& Record() {
    auto state = Hub().Data().LoadProductionSiteStateData(ItemType::Grass, UniqueGuidRef{SmallGuid(FieldID), {}}).state;
    return dynamic_cast<Tamberlin::Data::GrassProductionSiteStateData&>(*state);
  }

  // `unlockable`: opened by its progress entry rather than from the start.
  GrassProductionSite& MakeField(bool unlockable = false) {
    // Wires a three-slot field in code in place of a prefab. A test that wants a particular
    // starting state has to write Record() before calling this.
    return MakeSite<GrassProductionSite>("Grass field", [this, unlockable](GrassProductionSite& site) {
      site.identifier = UniqueGuidRef{SmallGuid(FieldID), {}};
      site.unlockable = unlockable;
      auto& container = Child(site, "Produce").AddComponent<PickupableItemContainer>();
      site.itemContainer = &container;
      site.grassContainerRoot = &Child(site, "Grass").transform();
      site.unlockInteractRegionPrefab = platform::Prefab::Load("regions/UnlockRegion");
      for (int slot = 0; slot < 3; ++slot) {
        const Vector3 at(1.5f * static_cast<float>(slot), 0.0f, 0.0f);
        GrassProductionSite::GrassSlotConfigEntry entry;
        entry.SpawnPoint = &Child(site, "Spawn", at).transform();
        // The idle point lies one unit along z from the spawn point, so a tuft that was never
        // tossed out cannot pass for one that has landed.
        entry.IdlePoint = &Child(site, "Idle", at + Vector3(0.0f, 0.0f, 1.0f)).transform();
        entry.UnlockInteractRegionPoint = &Child(site, "Offer", at).transform();
        platform::GameObject& machine = Child(site, "Machine", at);
        entry.SpawnMachine = &machine.transform();
        entry.MachineAnimator = &machine.AddComponent<ModelAnimator>();
        site.grassSlotConfigs.push_back(entry);
      }
    });
  }
  // Reads the flag from the slot's own animator. The slot index is not checked, so it must be 0 to
  // 2 on a field from MakeField.
  bool Working(GrassProductionSite& site, int slot) {
    return site.grassSlotConfigs[static_cast<size_t>(slot)].MachineAnimator->Animator()->GetBool("Working");
  }

  GrassProductionSiteConfig* field = nullptr;
};

// Planted, grown for the flight time plus the growing time, tossed out, ripe 0.4 s later.
constexpr float RipeAfter = 0.5f + 2.0f + 0.5f + 0.4f;

TEST_F(GrassProductionSiteTest, ASlotThatCostsNothingIsNotOfferedUntilTheTutorialHandsItOut) {
  GrassProductionSite& site = MakeField();
  EXPECT_EQ(site.SlotCount(), 0);
  EXPECT_EQ(site.SlotUnlockRegion(), nullptr) << "slot 0 costs 0: no offer";
  // The container gets its room from MaxSlotCount, not from the slots opened so far: it holds
  // three while the slot count is still zero.
  EXPECT_EQ(site.ItemContainer()->Capacity(), 3);
  for (int slot = 0; slot < 3; ++slot) {
    EXPECT_FALSE(site.grassSlotConfigs[static_cast<size_t>(slot)].SpawnMachine->gameObject().activeSelf());
  }
  site.TryUnlockAutomaticallyFirstSlot();
  EXPECT_EQ(site.SlotCount(), 1);
  EXPECT_TRUE(site.grassSlotConfigs[0].SpawnMachine->gameObject().activeSelf());
  EXPECT_FALSE(site.grassSlotConfigs[1].SpawnMachine->gameObject().activeSelf());
  // The record now describes slot 1: not yet unlocked, with 100 left to pay.
  EXPECT_EQ(Record().CurrentSlotUnlockState, (Tamberlin::Data::UnlockState{false, 100}));
  ASSERT_NE(site.SlotUnlockRegion(), nullptr) << "slot 1 is offered now";
  EXPECT_EQ(site.SlotUnlockRegion()->transform().parent(), site.grassSlotConfigs[1].UnlockInteractRegionPoint.Get());
  EXPECT_EQ(site.SlotUnlockRegion()->GetComponent<UnlockInteractRegion>()->PriceInMoney(), 100);
  EXPECT_NE(site.SpawnedGrass(0), nullptr) << "slot 0 grows at once";
  // A second call must change nothing. Slot 1 has a price and has to be bought.
  site.TryUnlockAutomaticallyFirstSlot();
  EXPECT_EQ(site.SlotCount(), 1) << "only ever the first";
}

TEST_F(GrassProductionSiteTest, TheTutorialsFreeSlotSurvivesAKillBeforeTheNextSave) {
  GrassProductionSite& site = MakeField();
  site.TryUnlockAutomaticallyFirstSlot();
  ASSERT_EQ(site.SlotCount(), 1);
  // No save is asked for between the hand-out and the kill, so the slot survives only if handing
  // it out stored it.
  Kill();
  EXPECT_EQ(Record().SlotCount, 1);
  EXPECT_EQ(Record().CurrentSlotUnlockState, (Tamberlin::Data::UnlockState{false, 100}));
  GrassProductionSite& again = MakeField();
  EXPECT_EQ(again.SlotCount(), 1);
  EXPECT_NE(again.SpawnedGrass(0), nullptr) << "the slot grows again after the restart";
}

TEST_F(GrassProductionSiteTest, TheTutorialsFirstSlotWithAnimationComesBehindACameraFocus) {
  GrassProductionSite& site = MakeField();
  int done = 0;
  site.TryUnlockAutomaticallyFirstSlotWithAnimation([&] { ++done; });
  GuideManager* guide = GuideManager::Instance();
  EXPECT_TRUE(guide->HasActiveFocusSession());
  // Stops 0.05 s short of the moment the camera wait and hold are over. The next 0.1 s crosses
  // that moment, which pins the hand-out to a window of about a tenth of a second.
  Advance(Site::ProgressFocusPreWait + GuideManager::FocusHoldDuration - 0.05f);
  EXPECT_EQ(site.SlotCount(), 0);
  Advance(0.1f);
  EXPECT_EQ(site.SlotCount(), 1) << "handed out while the camera holds the field";
  EXPECT_EQ(done, 0);
  // The callback belongs to the release of the camera, not to the hand-out, so it is still due
  // when the slot already exists.
  Advance(Site::AutomaticFocusReleaseDelay);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(guide->HasActiveFocusSession());
  // With the slot already there the callback runs inside the call itself, which is why the count
  // is checked without advancing time.
  site.TryUnlockAutomaticallyFirstSlotWithAnimation([&] { ++done; });
  EXPECT_EQ(done, 2) << "a field that has its slot calls back at once";
  EXPECT_FALSE(guide->HasActiveFocusSession());
}

TEST_F(GrassProductionSiteTest, ASlotGrowsItsTuftWhileItsMachineWorksAndTossesItOntoTheIdleSpot) {
  // Slot 0 is already owned when the site is built, so it plants without the tutorial call.
  Record().SlotCount = 1;
  Record().CurrentSlotUnlockState = {false, 100};
  GrassProductionSite& site = MakeField();
  PolymorphGrass* grass = site.SpawnedGrass(0);
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->CurrentState(), GrassState::Little);
  EXPECT_EQ(grass->Transform().position(), site.grassSlotConfigs[0].SpawnPoint->position());
  EXPECT_EQ(grass->Transform().parent(), site.grassContainerRoot.Get());
  EXPECT_FALSE(grass->PickupableItem()->IsPickupable());
  // The machine's flag is read after one frame has run, while the tuft above is there as soon as
  // the site is made.
  Step();
  EXPECT_TRUE(Working(site, 0));
  // RipeAfter is 0.5 + 2.0 + 0.5 + 0.4 = 3.4 s. This stops at about 3.35 s, and the following 0.1
  // s carries the tuft past ripeness.
  Advance(RipeAfter - 0.05f);
  EXPECT_EQ(site.ItemContainer()->Count(), 0) << "not yet ripe";
  Advance(0.1f);
  EXPECT_EQ(site.ItemContainer()->Count(), 1);
  EXPECT_TRUE(grass->PickupableItem()->IsPickupable());
  EXPECT_EQ(grass->CurrentState(), GrassState::FullyGrown);
  EXPECT_FALSE(Working(site, 0));
  // Position and machine scale are compared exactly, so both movements get a little more time to
  // finish first.
  Advance(0.2f);
  EXPECT_EQ(grass->Transform().position(), site.grassSlotConfigs[0].IdlePoint->position()) << "landed on the idle spot";
  EXPECT_EQ(site.grassSlotConfigs[0].SpawnMachine->localScale(), Vector3(1.0f)) << "the machine is back in shape";
}

TEST_F(GrassProductionSiteTest, RipeGrassNobodyTakesStaysAndItsSlotGrowsNothingNewUntilItIsPicked) {
  Record().SlotCount = 1;
  Record().CurrentSlotUnlockState = {false, 100};
  GrassProductionSite& site = MakeField();
  const platform::Ref<PolymorphGrass> first(site.SpawnedGrass(0));
  // The wait of 23.4 s would fit six full cycles of 3.4 s, so a slot that kept planting over its
  // ripe tuft would show up here.
  Advance(RipeAfter + 20.0f);
  EXPECT_EQ(site.SpawnedGrass(0), first.Get());
  EXPECT_EQ(site.ItemContainer()->Count(), 1);
  EXPECT_EQ(first->CurrentState(), GrassState::FullyGrown);
  first->PickupableItem()->OnPickup();  // the player walks over it
  EXPECT_EQ(first->CurrentState(), GrassState::Item) << "now a carried item";
  EXPECT_FALSE(first->PickupableItem()->IsPickupable());
  // No frame runs between the pickup and these checks: leaving the container and planting the next
  // tuft both happen within OnPickup.
  EXPECT_EQ(site.ItemContainer()->Count(), 0);
  PolymorphGrass* next = site.SpawnedGrass(0);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first.Get()) << "a new tuft is planted at once";
  EXPECT_EQ(next->CurrentState(), GrassState::Little);
  // Staff take through the container the same way.
  Advance(RipeAfter + 0.1f);
  Item* taken = nullptr;
  // On success the item comes back through the argument. It must be the second tuft's own item,
  // and its removal must free the slot just as a pickup does.
  ASSERT_TRUE(site.ItemContainer()->RemoveItem(taken));
  EXPECT_EQ(taken, next->PickupableItem());
  EXPECT_NE(site.SpawnedGrass(0), next);
}

TEST_F(GrassProductionSiteTest, AfterAReloadEveryBoughtSlotStartsGrowingAgainAndTheNextSlotKeepsItsRemainingPrice) {
  Record().SlotCount = 2;
  // Two slots are owned, so this is the price of slot 2: of its 200, 125 has been paid and 75 is
  // left. A reload must not put it back to 200.
  Record().CurrentSlotUnlockState = {false, 75};  // partly paid
  GrassProductionSite& site = MakeField();
  Advance(RipeAfter + 0.1f);
  EXPECT_EQ(site.ItemContainer()->Count(), 2);
  Reload();
  GrassProductionSite& again = MakeField();
  EXPECT_EQ(again.SlotCount(), 2);
  EXPECT_EQ(again.ItemContainer()->Count(), 0) << "produce does not persist";
  EXPECT_NE(again.SpawnedGrass(0), nullptr);
  EXPECT_NE(again.SpawnedGrass(1), nullptr);
  // Slot 2 has its place in the scene but is not bought, so nothing may grow there.
  EXPECT_EQ(again.SpawnedGrass(2), nullptr);
  ASSERT_NE(again.SlotUnlockRegion(), nullptr);
  EXPECT_EQ(again.SlotUnlockRegion()->GetComponent<UnlockInteractRegion>()->PriceInMoney(), 75);
}

TEST_F(GrassProductionSiteTest, BuyingTheLastSlotLeavesItUnlockedForNothingAndOffersNoMore) {
  Record().SlotCount = 2;
  Record().CurrentSlotUnlockState = {false, 200};
  Hub().Data().AddMoney(1000);
  GrassProductionSite& site = MakeField();
  ASSERT_NE(site.SlotUnlockRegion(), nullptr);
  auto* region = site.SlotUnlockRegion()->GetComponent<UnlockInteractRegion>();
  // Entering the region starts the payment, which runs over time. The 4 s wait leaves room for all
  // 200 to be paid, taking the money from 1000 to 800.
  region->OnEnter();
  Advance(4.0f);
  EXPECT_EQ(Hub().Data().Money(), 800);
  EXPECT_EQ(site.SlotCount(), 3);
  // With all three slots bought there is no further price to load, so the state stays unlocked
  // with nothing left to pay.
  EXPECT_EQ(Record().CurrentSlotUnlockState, (Tamberlin::Data::UnlockState{true, 0}));
  EXPECT_EQ(site.SlotUnlockRegion(), nullptr) << "no slot left to sell";
  EXPECT_NE(site.SpawnedGrass(2), nullptr) << "the new slot grows at once";
  EXPECT_TRUE(site.grassSlotConfigs[2].SpawnMachine->gameObject().activeSelf());
  Reload();
  EXPECT_EQ(Record().SlotCount, 3) << "saved when bought";
}

TEST_F(GrassProductionSiteTest, ASlotMarkedForAdvertsIsBoughtForTheReward) {
  GrassProductionSite& site = MakeSite<GrassProductionSite>("Ads field", [this](GrassProductionSite& s) {
    s.identifier = UniqueGuidRef{SmallGuid(FieldID), {}};
    s.unlockable = false;
    s.itemContainer = &Child(s, "Produce").AddComponent<PickupableItemContainer>();
    s.unlockInteractRegionPrefab = platform::Prefab::Load("regions/UnlockRegion");
    s.adsUnlockInteractRegionPrefab = platform::Prefab::Load("regions/ActionRegion");
    for (int slot = 0; slot < 3; ++slot) {
      GrassProductionSite::GrassSlotConfigEntry entry;
      // These entries have no machine and no offer point, so the field has to sell and open slots
      // without them.
      entry.SpawnPoint = &Child(s, "Spawn").transform();
      entry.IdlePoint = entry.SpawnPoint;
      // Only slot 1 carries the mark, so the test sees the offer change from an advert to money
      // when slot 2 comes up.
      entry.UnlockByAds = slot == 1;
      s.grassSlotConfigs.push_back(entry);
    }
  });
  site.TryUnlockAutomaticallyFirstSlot();
  ASSERT_NE(site.SlotUnlockRegion(), nullptr);
  auto* ads = site.SlotUnlockRegion()->GetComponent<ActionInteractRegion>();
  ASSERT_NE(ads, nullptr) << "slot 1 is sold for an advert";
  ads->OnEnter();
  // The region has to fill before it acts, so the wait is its own fill time plus a small margin.
  Advance(ads->FillTime() + 0.1f);
  EXPECT_EQ(site.SlotCount(), 2);
  // The player starts with no money and slot 1 is listed at 100, so the slot was not paid for with
  // money.
  EXPECT_EQ(Hub().Data().Money(), 0);
  ASSERT_NE(site.SlotUnlockRegion(), nullptr);
  EXPECT_NE(site.SlotUnlockRegion()->GetComponent<UnlockInteractRegion>(), nullptr) << "slot 2 for money";
  EXPECT_EQ(site.SlotUnlockRegion()->GetComponent<UnlockInteractRegion>()->PriceInMoney(), 200);
}

TEST_F(GrassProductionSiteTest, AFieldStillLockedGrowsNothing) {
  struct Case {
    int requiredLevel;
    bool open;  // bought earlier
  };
  // The open case shows that the same field, slot and wait would grow.
  for (const Case c : {Case{50, false}, Case{0, true}}) {
    SCOPED_TRACE(c.requiredLevel);
    // Both cases use the same field identifier, so the first one's record and progress must be
    // cleared before the second begins.
    StartOver();
    SetProgressEntry(FieldID, c.requiredLevel, false);
    Record().SiteUnlockState = {c.open, c.open ? 0 : 300};
    // Slot 0 is owned in both cases. That leaves the site's own lock as the reason why nothing
    // grows in the first.
    Record().SlotCount = 1;
    Record().CurrentSlotUnlockState = {false, 100};
    GrassProductionSite& site = MakeField(true);
    Advance(RipeAfter + 0.5f);
    EXPECT_EQ(site.IsRegistered(), c.open);
    EXPECT_EQ(site.SpawnedGrass(0) != nullptr, c.open);
    // The wait of 3.9 s is long enough for one tuft, and a ripe tuft holds its slot, so the open
    // field has exactly one.
    EXPECT_EQ(site.ItemContainer()->Count(), c.open ? 1 : 0);
  }
}

}  // namespace
