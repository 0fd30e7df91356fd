/*
 * Exercises a zoo pen together with the hub, the saved record and the game data: visit slots,
 * fees, the food trough, satisfaction, animal offers, theft and trough slot unlocks. Tests adjust
 * the lion's data and the record first and build the pen afterwards, then act on it and step
 * frames, since container states, gates and completed payments show their effect a frame later.
 * Loops over cases call StartOver between pens. Checks often compare the pen with the record,
 * because both have to hold the same animal count and price.
 */
#include "sites/ZooSite.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "agents/ThoughtBubbleController.h"
#include "agents/animal/AnimalController.h"
#include "core/GameplayManager.h"
#include "core/ZooSiteInfo.h"
#include "data/GameplayData.h"
#include "items/Item.h"
#include "items/PickupableItem.h"
#include "items/PickupableItemContainer.h"
#include "items/SlotItemContainer.h"
#include "platform/core/Time.h"
#include "platform/services/NullAnalytics.h"
#include "player/ActionInteractRegion.h"
#include "player/UnlockInteractRegion.h"
#include "sites/LockModel.h"
#include "support/ItemScene.h"
#include "support/ZooPenScene.h"

using platform::Vector3;
using Tamberlin::Animal::AnimalController;
using Tamberlin::Animal::AnimalStateType;

namespace {

class ZooSiteTest : public testing_support::ZooPenScene {};

// --- Visits and fees ---

struct VisitCase {
  const char* name;
  int maxVisitors;
  int visitPoints;
  int animals;
  // The smaller of the visitor limit and the number of visit points; animals do not enter into it.
  int expectedSlots;
  // Needs a free slot and an animal, so four free slots without an animal still give false.
  bool visitable;
};

TEST_F(ZooSiteTest, FreeVisitSlotsNeverExceedTheVisitPointsAndNeedAnAnimal) {
  const VisitCase cases[] = {
      {"four visitors, four points", 4, 4, 1, 4, true},
      {"more visitors allowed than points", 4, 2, 1, 2, true},
      {"fewer visitors allowed than points", 2, 4, 1, 2, true},
      {"no visit point", 4, 0, 1, 0, false},
      {"no animal", 4, 4, 0, 4, false},
  };
  for (const VisitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Lion().MaxVisitorCount = c.maxVisitors;
    ZooSite& pen = MakePen({.animals = c.animals, .visitPoints = c.visitPoints});
    EXPECT_EQ(pen.GetAvailableVisitSlotCount(), c.expectedSlots);
    EXPECT_EQ(pen.CanBeVisited(), c.visitable);
    // Reserving as many as offered works; one more never does.
    std::vector<platform::rx::Disposable> held(static_cast<size_t>(c.expectedSlots));
    // A set of pointers drops duplicates, so a point handed out twice would make it smaller than
    // the number of handles.
    std::set<platform::Transform*> points;
    for (auto& handle : held) {
      platform::Ref<platform::Transform> point;
      ASSERT_TRUE(pen.ReserveVisitSlot(point, handle));
      points.insert(point.Get());
    }
    EXPECT_EQ(points.size(), held.size()) << "each reservation its own point";
    platform::Ref<platform::Transform> extra;
    platform::rx::Disposable extraHandle;
    // A refused reservation returns false and leaves the point null, so a caller cannot walk to a
    // stale place.
    EXPECT_FALSE(pen.ReserveVisitSlot(extra, extraHandle));
    EXPECT_EQ(extra.Get(), nullptr);
    EXPECT_EQ(pen.GetAvailableVisitSlotCount(), 0);
    EXPECT_FALSE(pen.CanBeVisited());
    StartOver();
  }
}

TEST_F(ZooSiteTest, ReleasingAReservationFreesExactlyItsPointAndAThiefFindsAPointWhateverTheLimit) {
  // The limit is one below the number of points, so a point stays free when the visitors are at
  // their maximum.
  Lion().MaxVisitorCount = 3;
  ZooSite& pen = MakePen({.animals = 1, .visitPoints = 4});
  platform::rx::Disposable handles[3];
  platform::Ref<platform::Transform> points[3];
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(pen.ReserveVisitSlot(points[i], handles[i]));
  platform::Ref<platform::Transform> none;
  platform::rx::Disposable noHandle;
  EXPECT_FALSE(pen.ReserveVisitSlot(none, noHandle)) << "three visitors is the limit";
  EXPECT_FALSE(pen.GetVisitSlot(none));
  platform::Ref<platform::Transform> thief;
  // The thief's lookup ignores the visitor limit and takes no handle. It adds no visitor either:
  // the count below is 2 after one of three reservations is released.
  ASSERT_TRUE(pen.GetThiefVisitSlot(thief)) << "the fourth point is free for a thief";
  EXPECT_NE(thief.Get(), points[0].Get());

  const BitSet32 before = pen.OccupiedVisitPoints();
  handles[1].Dispose();
  EXPECT_EQ(pen.VisitorCount(), 2);
  int cleared = 0;
  // Counts the bits that were set before the release and are clear after it; the released point
  // has to be the only one.
  for (int i = 0; i < 4; ++i) cleared += before.IsSet(i) && !pen.OccupiedVisitPoints().IsSet(i) ? 1 : 0;
  EXPECT_EQ(cleared, 1) << "only the released point";
  // Disposing twice has to be harmless: a second decrement would bring the count to 1 and let one
  // visitor too many in.
  handles[1].Dispose();
  EXPECT_EQ(pen.VisitorCount(), 2) << "a second release changes nothing";
  platform::rx::Disposable again;
  platform::Ref<platform::Transform> point;
  EXPECT_TRUE(pen.ReserveVisitSlot(point, again));
}

TEST_F(ZooSiteTest, AThiefFindsAVisitPointAtAPenWithoutAnimals) {
  ZooSite& pen = MakePen({.animals = 0});
  EXPECT_FALSE(pen.CanBeVisited());
  platform::Ref<platform::Transform> point;
  EXPECT_TRUE(pen.GetThiefVisitSlot(point));
  EXPECT_NE(point.Get(), nullptr);
}

// The fee is VisitRewardMultiplier times the table entry for the animal count, starting at entry 0
// for one animal. Two animals give 2.0 * 1.5 = 3.0. No animals also use the first entry, and three
// animals with a two-entry table use the last, again 3.0.
TEST_F(ZooSiteTest, TheFeeMultiplierGrowsWithTheAnimalsAndTheLastEntryServesBeyondTheTable) {
  struct FeeCase {
    std::vector<float> table;
    int animals;
    float expected;
  };
  const FeeCase cases[] = {
      {{1.0f, 1.5f, 2.0f}, 0, 2.0f}, {{1.0f, 1.5f, 2.0f}, 1, 2.0f}, {{1.0f, 1.5f, 2.0f}, 2, 3.0f},
      {{1.0f, 1.5f, 2.0f}, 3, 4.0f}, {{1.0f, 1.5f}, 3, 3.0f},
  };
  for (const FeeCase& c : cases) {
    SCOPED_TRACE(c.animals);
    Lion().MaxAnimalCount = 3;
    Lion().AnimalUnlockInfos = {{10, false}, {20, false}, {30, false}};
    Lion().AnimalCountRewardMultiplier = c.table;
    Lion().VisitRewardMultiplier = 2.0f;
    ZooSite& pen = MakePen({.animals = c.animals});
    // Confirms the pen really holds the wanted number of animals, so a wrong setup is not mistaken
    // for a wrong fee.
    ASSERT_EQ(pen.AnimalCount(), c.animals);
    EXPECT_FLOAT_EQ(pen.GetVisitFeeMultiplier(), c.expected);
    StartOver();
  }
}

// --- Trough ---

TEST_F(ZooSiteTest, AnAnimalIsOfferedTheLowestUnreservedSlotWithFood) {
  Record().FoodContainerSlotCount = 3;
  ZooSite& pen = MakePen({.animals = 0});
  // Removing from a chosen slot needs the slot container's own interface. The cast is unchecked
  // and relies on the pen's trough being of that type.
  auto& trough = static_cast<SlotItemContainer&>(*pen.FoodContainer());
  ASSERT_EQ(trough.Capacity(), 3);
  // Starts at a value that is neither a valid slot nor -1, which proves that the failed call
  // writes -1 itself.
  int index = 7;
  EXPECT_FALSE(pen.GetAvailableEatPointIndex(index));
  EXPECT_EQ(index, -1) << "an empty trough offers nothing";
  Food(pen);
  Food(pen);
  Food(pen);
  Item* taken = nullptr;
  // Emptying the middle slot leaves a gap, so the search has to skip it rather than count pieces
  // of food.
  ASSERT_TRUE(trough.RemoveItemAt(1, taken));  // slots 0 and 2 hold food
  taken->DestroyItem(false);
  platform::rx::Disposable first;
  ASSERT_TRUE(pen.ReserveEatPoint(index, first));
  EXPECT_EQ(index, 0);
  platform::rx::Disposable second;
  ASSERT_TRUE(pen.ReserveEatPoint(index, second));
  EXPECT_EQ(index, 2) << "slot 0 is reserved, slot 1 empty";
  EXPECT_EQ(pen.ReservedEatPointCount(), 2);
  platform::rx::Disposable third;
  // Two pieces of food and two reservations leave nothing to offer, even though the trough has
  // three slots.
  EXPECT_FALSE(pen.ReserveEatPoint(index, third));
  first.Dispose();
  EXPECT_EQ(pen.ReservedEatPointCount(), 1);
  // Slot 0 still holds its food and is unreserved again, so it comes back as the lowest choice
  // while slot 2 stays taken.
  EXPECT_TRUE(pen.GetAvailableEatPointIndex(index));
  EXPECT_EQ(index, 0);
}

TEST_F(ZooSiteTest, ATroughSlotWithoutAnEatPointIsNeverOfferedAndAskingForItsPointFails) {
  Record().FoodContainerSlotCount = 3;
  Lion().FoodContainerMaxCapacity = 3;
  // Three slots are asked for but only two places are built, so the pen has to report the mismatch
  // and cut the capacity to 2.
  ZooSite& pen = MakePen({.animals = 0, .places = 2});
  EXPECT_EQ(ErrorsMentioning("field animalSiteConfigs has 2 entries for FoodContainerMaxCapacity 3"), 1)
      << "too few places for the trough, named with the site";
  EXPECT_EQ(ErrorsMentioning("(site 1100)"), 1);
  EXPECT_EQ(pen.FoodContainer()->Capacity(), 2) << "the trough keeps as many slots as it has eat points";
  platform::Ref<platform::Transform> eat;
  platform::Ref<platform::Transform> food;
  EXPECT_TRUE(pen.GetEatPoint(1, eat, food));
  // Index 2 is the first one out of range. The failure also clears the point that the successful
  // call before it had filled in.
  EXPECT_FALSE(pen.GetEatPoint(2, eat, food));
  EXPECT_EQ(eat.Get(), nullptr);
  EXPECT_FALSE(pen.GetEatPoint(-1, eat, food));
}

TEST_F(ZooSiteTest, AnEmptyTroughCallsFeedStaffOnlyWhenAnimalsLiveThere) {
  for (int animals : {0, 1}) {
    SCOPED_TRACE(animals);
    ZooSite& pen = MakePen({.animals = animals});
    int calls = 0;
    // The returned subscription is kept in a variable for the whole round, so the counter stays
    // connected while the trough fills and empties.
    auto subscription = Hub().FeedStaffNeededObservable().Subscribe([&] { ++calls; });
    Item& food = Food(pen);
    // The trough publishes its state a frame late. Stepping here lets the filled state go out
    // first, so the emptying below counts as a change of its own.
    Step(2);
    Item* taken = nullptr;
    ASSERT_TRUE(pen.FoodContainer()->RemoveItem(taken));
    food.DestroyItem(false);
    Step(2);
    EXPECT_EQ(calls, animals) << "one request per emptying, none for an empty pen";
    EXPECT_EQ(pen.IsFeedStaffNeeded(), animals > 0);
    StartOver();
  }
}

// --- Satisfaction and the bubble ---

TEST_F(ZooSiteTest, APenSatisfiesWithAnAnimalOutAndNoPooAndItsBubbleShowsWhenAllAreHungry) {
  ZooSite& empty = MakePen({.animals = 0});
  EXPECT_FALSE(empty.IsSatisfying()) << "nothing to see";
  StartOver();

  ZooSite& pen = MakePen({.animals = 1});
  Step();
  EXPECT_TRUE(pen.IsSatisfying());
  std::vector<bool> published;
  // The pen already satisfies here and the expected list starts with true, so the current state is
  // delivered on subscribing. Later entries are changes.
  auto watch = pen.SatisfyingVisitStateObservable().Subscribe([&](bool s) { published.push_back(s); });
  PickupableItem& poo = DropPoo(pen);
  EXPECT_TRUE(pen.HasPoo());
  Step(2);
  EXPECT_FALSE(pen.IsSatisfying()) << "poo spoils the visit even with the lion out";
  poo.OnPickup();
  Step(2);
  EXPECT_TRUE(pen.IsSatisfying()) << "clean again in the frame after the pick-up";
  // Comparing the whole list also catches repeated values, which a check of the current state
  // alone would miss.
  EXPECT_EQ(published, (std::vector<bool>{true, false, true}));

  // An empty trough and spent stamina: into the cage, the bubble over the pen.
  Tamberlin::ThoughtBubbleController& bubble = *pen.cageThoughtBubbleController.Get();
  EXPECT_FALSE(bubble.IsVisible());
  EXPECT_TRUE(bubble.IsQuestionMarkMode()) << "the food's icon with a question mark";
  // The short stamina is set before the pen is rebuilt, so the new lion tires at once. With no
  // food in the trough it then turns hungry.
  LionAnimal().StaminaDuration = 0.1f;
  StartOver();
  ZooSite& hungry = MakePen({.animals = 1});
  AnimalController& lion = AnimalAt(hungry, 0);
  // Waits at most 600 steps, so a lion that never gets hungry fails the test instead of hanging
  // it.
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return lion.State() == AnimalStateType::Hungry; }));
  EXPECT_FALSE(hungry.IsSomeAnimalVisible());
  EXPECT_FALSE(hungry.IsSatisfying());
  EXPECT_TRUE(hungry.cageThoughtBubbleController->IsVisible());
  EXPECT_EQ(hungry.HungryAnimalCount(), 1);
  // The info object handed out by the pen has to carry the same hungry count as the pen itself.
  EXPECT_EQ(hungry.CollectInfo().HungryAnimalCount(), 1);
}

// --- Animal unlocks ---

TEST_F(ZooSiteTest, TheNextAnimalsPriceFollowsTheCountAndTheLastPurchaseSettlesIt) {
  Lion().MaxAnimalCount = 2;
  Lion().AnimalUnlockInfos = {{10, false}, {150, false}};
  ZooSite& pen = MakePen({.animals = 0});
  // The current animal count picks the price entry: 0 animals give 10, and after the first
  // purchase 1 animal gives 150.
  EXPECT_EQ(Record().CurrentAnimalUnlockState.UnlockPrice, 10);
  ASSERT_NE(PayOffer(pen), nullptr) << "no gate: the first animal is offered at once";
  EXPECT_EQ(PayOffer(pen)->PriceInMoney(), 10);

  ASSERT_TRUE(pen.TryUnlockFirstAnimal());
  EXPECT_FALSE(pen.TryUnlockFirstAnimal()) << "only for a pen without animals";
  EXPECT_EQ(Record().AnimalCount, 1);
  EXPECT_EQ(Record().CurrentAnimalUnlockState.UnlockPrice, 150);
  EXPECT_FALSE(Record().CurrentAnimalUnlockState.Unlocked);
  EXPECT_EQ(pen.AnimalOfferRegion(), nullptr) << "the next offer waits";
  // Samples 0.2 s before the delay ends and then 0.2 s after it, so frame rounding cannot tip
  // either check.
  Advance(ZooSite::NextAnimalOfferDelay - 0.2f);
  EXPECT_EQ(pen.AnimalOfferRegion(), nullptr) << "not before three seconds";
  Advance(0.4f);
  ASSERT_NE(PayOffer(pen), nullptr);
  EXPECT_EQ(PayOffer(pen)->PriceInMoney(), 150);

  ASSERT_TRUE(pen.ReAddAnimal());
  EXPECT_FALSE(pen.ReAddAnimal()) << "full";
  // Filling the last place closes the price state: it is marked unlocked, the price drops to 0,
  // and the record remembers that all animals were once owned.
  EXPECT_TRUE(Record().CurrentAnimalUnlockState.Unlocked);
  EXPECT_EQ(Record().CurrentAnimalUnlockState.UnlockPrice, 0);
  EXPECT_TRUE(Record().AllAnimalUnlockedOnce);
  Advance(ZooSite::NextAnimalOfferDelay + 0.5f);
  EXPECT_EQ(pen.AnimalOfferRegion(), nullptr) << "nothing left to offer";
}

TEST_F(ZooSiteTest, OffersWaitForTheirProgressGateAndAnimalsBeyondTheGatesHaveNone) {
  Lion().MaxAnimalCount = 3;
  Lion().AnimalUnlockInfos = {{10, false}, {20, false}, {30, false}};
  // Only the first animal has a gate. The second has no entry in this list and must be offered
  // without one.
  Lion().AnimalProgressUnlockIDs = {UniqueGuidRef{SmallGuid(1500), {}}};  // shorter than the animals
  SetProgressEntry(1500, 4, true);
  ZooSite& pen = MakePen({.animals = 0});
  EXPECT_EQ(pen.AnimalOfferRegion(), nullptr) << "level 0 is below the gate";
  // Reaching exactly level 4 is enough, and the existing pen reacts within a step without being
  // rebuilt.
  Hub().Data().UpdateUnlockProgress(4);
  Step();
  ASSERT_NE(PayOffer(pen), nullptr);
  Hub().Data().AddMoney(10);
  ASSERT_TRUE(pen.TryUnlockFirstAnimal());
  EXPECT_EQ(Hub().Data().UnlockProgressLevel, 4) << "only a purchase through the offer raises the level";
  // The delay after a purchase applies even to an animal that has no gate.
  Advance(ZooSite::NextAnimalOfferDelay + 0.1f);
  ASSERT_NE(PayOffer(pen), nullptr) << "the second animal has no gate";
  EXPECT_EQ(PayOffer(pen)->PriceInMoney(), 20);
}

TEST_F(ZooSiteTest, AFreeAnimalGetsNoOfferButAnAdvertAnimalDoesEvenAtPriceZero) {
  for (bool ads : {false, true}) {
    SCOPED_TRACE(ads);
    // Both rounds use price 0 and differ only in the advert flag, so the flag alone decides
    // whether an offer appears.
    Lion().AnimalUnlockInfos = {{0, ads}, {150, false}};
    ZooSite& pen = MakePen({.animals = 0});
    EXPECT_EQ(pen.AnimalOfferRegion() != nullptr, ads);
    if (ads) {
      // An advert offer carries a hold-to-fill region, unlike the paid offers, which are read
      // through PayOffer and have a price.
      auto* offer = pen.AnimalOfferRegion()->GetComponent<ActionInteractRegion>();
      ASSERT_NE(offer, nullptr);
      // Adverts are off: the hold alone earns the animal.
      offer->OnEnter();
      // The small margin past the fill time makes sure the hold completes in spite of frame
      // rounding.
      Advance(offer->FillTime() + 0.05f);
      EXPECT_EQ(pen.AnimalCount(), 1);
      EXPECT_EQ(Record().AnimalCount, 1);
      bool logged = false;
      for (const auto& event : Analytics().Events()) logged = logged || event.name == "vlQuenby_unlock_animal_with_ads";
      EXPECT_TRUE(logged);
      Step(2);
      EXPECT_EQ(pen.AnimalOfferRegion(), nullptr) << "the used offer is gone";
    }
    StartOver();
  }
}

TEST_F(ZooSiteTest, AStolenAnimalIsOfferedAgainAtItsPriceAndTheNextOnesPartPaymentSurvivesItsReturn) {
  Lion().MaxAnimalCount = 2;
  Lion().AnimalUnlockInfos = {{10, false}, {150, false}};
  ZooSite& pen = MakePen({.animals = 1});
  Record().CurrentAnimalUnlockState.UnlockPrice = 150;
  ASSERT_NE(PayOffer(pen), nullptr);
  // Paid 100 of 150 towards the second lion.
  PayOffer(pen)->SetPriceValue(50);
  // The offer's remaining price is written through to the record, so a part payment is saved: 150
  // less the 100 paid leaves 50.
  ASSERT_EQ(Record().CurrentAnimalUnlockState.UnlockPrice, 50);

  AnimalConfig taken;
  ASSERT_TRUE(pen.RemoveAnimal(taken));
  EXPECT_EQ(taken.Type, AnimalType::Orange);
  EXPECT_EQ(pen.AnimalCount(), 0);
  EXPECT_EQ(Record().AnimalCount, 0);
  // No delay applies here, unlike after a purchase, where the next offer waits.
  ASSERT_NE(PayOffer(pen), nullptr) << "the stolen lion is offered again at once";
  // With the count back at 0 the offer uses the first entry, 10. The 50 still owed on the second
  // lion must be kept apart from it.
  EXPECT_EQ(PayOffer(pen)->PriceInMoney(), 10);
  EXPECT_FALSE(pen.IsSatisfying());

  ASSERT_TRUE(pen.ReAddAnimal());
  // The count is 1 again, so the second lion's price returns as the saved 50 and not as a fresh
  // 150.
  EXPECT_EQ(Record().CurrentAnimalUnlockState.UnlockPrice, 50) << "what was paid towards the second stays paid";
  AnimalConfig none;
  ASSERT_TRUE(pen.RemoveAnimal(none));
  EXPECT_FALSE(pen.RemoveAnimal(none)) << "nothing left to take";
}

// --- Trough slots ---

TEST_F(ZooSiteTest, PadlocksCoverTheLockedSlotsAndAnAdvertOpensOneAtOnce) {
  // Four slots are built, one starts open and three is the maximum. So slots 1 and 2 show
  // padlocks, while slot 3 can never be opened and shows none.
  Lion().FoodContainerMaxCapacity = 3;
  Lion().FoodContainerInitialCapacity = 1;
  ZooSite& pen = MakePen({.animals = 1, .troughSlots = 4});
  const auto shown = [&pen](size_t i) { return pen.foodContainerSlotLocks[i]->gameObject().activeSelf(); };
  Step();
  EXPECT_TRUE(shown(1));
  EXPECT_TRUE(shown(2));
  EXPECT_FALSE(shown(3)) << "beyond the maximum: never";
  ActionInteractRegion& offer = *pen.foodContainerSlotUnlockInteractRegion.Get();
  EXPECT_TRUE(offer.gameObject().activeSelf());

  std::vector<ItemContainer::ContainerState> states;
  // Skip(1) drops the value delivered on subscribing, so the list holds only what is published
  // later.
  auto watch = pen.FoodContainer()->ObservableState().Observe().Skip(1).Subscribe(
      [&](ItemContainer::ContainerState s) { states.push_back(s); });
  Food(pen);
  Step(2);
  // With a capacity of 1 a single piece of food fills the trough, which sets up the change back to
  // Normal once a second slot opens.
  ASSERT_EQ(states.back(), ItemContainer::ContainerState::Full);
  // Adverts are off: the reward comes when the hold completes.
  offer.OnEnter();
  Advance(offer.FillTime() + 0.05f);
  offer.OnExit();
  EXPECT_EQ(Record().FoodContainerSlotCount, 2);
  EXPECT_EQ(pen.FoodContainer()->Capacity(), 2) << "at once";
  Step(2);
  // One piece of food in two slots is neither empty nor full. Capacity changes at once, but
  // observers hear of it a frame later.
  EXPECT_EQ(states.back(), ItemContainer::ContainerState::Normal) << "published in the next frame";
  // Gives the padlock's vanishing time to finish; the lock on slot 2 has to stay for the next
  // offer.
  Advance(1.0f);
  EXPECT_FALSE(shown(1)) << "the opened slot's padlock vanished";
  EXPECT_TRUE(shown(2));
}
}  // namespace

namespace {

// --- The zone hub's view of its pens ---

TEST_F(ZooSiteTest, TheHubHandsAVisitorOnlyAVisitablePenItHasNotSeenAndForwardsThePensCalls) {
  ZooSite& empty = MakePen({.animals = 0});
  EXPECT_EQ(Hub().AllZooSites(), std::vector<IZooSite*>{&empty});
  EXPECT_EQ(Hub().GetRandomUnvisitedZooSite({}), nullptr) << "a pen without animals is not visited";
  StartOver();

  // With a limit of one visitor a single reservation fills the pen, so one handle covers both the
  // open and the full case.
  Lion().MaxVisitorCount = 1;
  ZooSite& pen = MakePen({.animals = 1});
  EXPECT_EQ(Hub().GetRandomUnvisitedZooSite({}), &pen);
  EXPECT_EQ(Hub().GetRandomUnvisitedZooSite({&pen}), nullptr) << "already seen";
  EXPECT_EQ(Hub().GetTotalAvailableVisitSlotCount(), 1);
  platform::Ref<platform::Transform> point;
  platform::rx::Disposable slot;
  ASSERT_TRUE(pen.ReserveVisitSlot(point, slot));
  EXPECT_EQ(Hub().GetRandomUnvisitedZooSite({}), nullptr) << "full";
  EXPECT_EQ(Hub().GetTotalAvailableVisitSlotCount(), 0);

  int cleanCalls = 0;
  auto clean = Hub().CleanPooStaffNeededObservable().Subscribe([&] { ++cleanCalls; });
  DropPoo(pen);
  Step(2);
  // Asks for at least one call, since only the fact that staff are called matters here, not how
  // often.
  EXPECT_GE(cleanCalls, 1) << "poo calls the cleaning staff";

  // A pen that lost its last animal is no longer visitable, and says so.
  AnimalConfig taken;
  ASSERT_TRUE(pen.RemoveAnimal(taken));
  EXPECT_FALSE(pen.HasAnimal());
  EXPECT_FALSE(pen.IsSatisfying());
  // The slot is released first, so the refusal below comes from the missing animal and not from a
  // full pen.
  slot.Dispose();
  EXPECT_EQ(Hub().GetRandomUnvisitedZooSite({}), nullptr);
}

}  // namespace

namespace {

TEST_F(ZooSiteTest, ARecordWithTooFewUnlockEntriesPricesTheLaterAnimalsByItsLastEntry) {
  // Made in code, so never checked at load: the pen clamps instead of reading past the table.
  Lion().MaxAnimalCount = 3;
  Lion().AnimalUnlockInfos = {{10, false}, {150, false}};
  // A single multiplier entry also has to serve two animals, so the fee equals the plain
  // VisitRewardMultiplier.
  Lion().AnimalCountRewardMultiplier = {1.0f};
  ZooSite& pen = MakePen({.animals = 1});
  ASSERT_TRUE(pen.ReAddAnimal());
  EXPECT_EQ(pen.AnimalCount(), 2);
  // Two animals would read entry 2 of a two-entry table; the index is held at the last entry,
  // giving 150.
  EXPECT_EQ(Record().CurrentAnimalUnlockState.UnlockPrice, 150) << "the last entry prices the third";
  EXPECT_FLOAT_EQ(pen.GetVisitFeeMultiplier(), Lion().VisitRewardMultiplier);
  Advance(ZooSite::NextAnimalOfferDelay + 0.1f);
  ASSERT_NE(PayOffer(pen), nullptr);
  EXPECT_EQ(PayOffer(pen)->PriceInMoney(), 150);
}

}  // namespace

namespace {

TEST_F(ZooSiteTest, APaidAnimalRaisesTheLevelPastItsGateAndIsLogged) {
  Lion().AnimalProgressUnlockIDs = {UniqueGuidRef{SmallGuid(1500), {}}, UniqueGuidRef{SmallGuid(1501), {}}};
  // The last argument says whether buying behind this gate raises the level. This entry raises it,
  // from 2 to 3; the next one does not, so the level stays at 8.
  SetProgressEntry(1500, 2, true);
  SetProgressEntry(1501, 8, false);
  ZooSite& pen = MakePen({.animals = 0});
  Hub().Data().UpdateUnlockProgress(2);
  Step();
  ASSERT_NE(PayOffer(pen), nullptr);
  PayOffer(pen)->Initialize(0);  // paid in full
  // The purchase completes during the frame after the price reaches zero, so the count is only
  // read after this step.
  Step();
  EXPECT_EQ(pen.AnimalCount(), 1);
  EXPECT_EQ(Hub().Data().UnlockProgressLevel, 3);
  const platform::NullAnalytics::Event* unlock = nullptr;
  // The log can hold other events, so it is searched by name; if several match, the last one is
  // kept.
  for (const auto& event : Analytics().Events())
    if (event.name == "vlQuenby_unlock_animal") unlock = &event;
  ASSERT_NE(unlock, nullptr);
  ASSERT_EQ(unlock->parameters.size(), 2u);
  EXPECT_EQ(unlock->parameters[0].name, "site_name");
  EXPECT_EQ(std::get<std::string>(unlock->parameters[0].value), "Lion");
  EXPECT_EQ(unlock->parameters[1].name, "count");
  // The count is logged as text and includes the animal just bought. std::get throws if the
  // parameter holds another type.
  EXPECT_EQ(std::get<std::string>(unlock->parameters[1].value), "1");
  // Two conditions have to be met: the delay and the level. The delay is over here, so only level
  // 3 being below 8 holds the offer back.
  Advance(ZooSite::NextAnimalOfferDelay + 0.1f);
  EXPECT_EQ(pen.AnimalOfferRegion(), nullptr) << "the second lion waits for level 8";
  Hub().Data().UpdateUnlockProgress(8);
  Step();
  ASSERT_NE(PayOffer(pen), nullptr);
  PayOffer(pen)->Initialize(0);
  Step();
  EXPECT_EQ(pen.AnimalCount(), 2);
  EXPECT_EQ(Hub().Data().UnlockProgressLevel, 8) << "this gate advances nothing";
}

}  // namespace

namespace {

TEST_F(ZooSiteTest, AStolenAnimalBoughtAgainBeforeTheThiefIsCaughtDoesNotComeBackAsAFreeOneThatSkipsALevel) {
  // One lion, its place gated at level 2 (not raising); the second place opens level 8.
  Lion().MaxAnimalCount = 2;
  Lion().AnimalUnlockInfos = {{10, false}, {150, false}};
  Lion().AnimalProgressUnlockIDs = {UniqueGuidRef{SmallGuid(1500), {}}, UniqueGuidRef{SmallGuid(1501), {}}};
  SetProgressEntry(1500, 2, false);
  SetProgressEntry(1501, 8, true);
  ZooSite& pen = MakePen({.animals = 1});
  // Level 3 passes the first gate at 2 and stays below the second at 8, so only the stolen lion's
  // place can be for sale.
  Hub().Data().UpdateUnlockProgress(3);
  Step();

  AnimalConfig taken;
  ASSERT_TRUE(pen.RemoveAnimal(taken));
  ASSERT_NE(PayOffer(pen), nullptr) << "its place is for sale again";
  PayOffer(pen)->Initialize(0);  // bought again while the thief runs
  Step();
  ASSERT_EQ(pen.AnimalCount(), 1);

  // The call reports success without adding a lion. The pen has a second free place, so adding one
  // here would fill it for nothing and its gate would never raise the level.
  EXPECT_TRUE(pen.ReAddAnimal()) << "the caught thief's animal is dealt with";
  EXPECT_EQ(pen.AnimalCount(), 1) << "its place is taken: no second lion for nothing";
  EXPECT_EQ(Record().AnimalCount, 1);
  Hub().Data().UpdateUnlockProgress(8);
  Advance(ZooSite::NextAnimalOfferDelay + 0.1f);
  ASSERT_NE(PayOffer(pen), nullptr) << "the second place is still on offer at its level";
  PayOffer(pen)->Initialize(0);
  Step();
  EXPECT_EQ(pen.AnimalCount(), 2);
  // Level 8 plus one: the second gate raises the level only because its place was bought through
  // the offer.
  EXPECT_EQ(Hub().Data().UnlockProgressLevel, 9) << "buying it opens the next level";

  // Caught before the place is bought again, the animal comes home as before.
  ASSERT_TRUE(pen.RemoveAnimal(taken));
  // This time nobody bought the place in between, so the count goes from 2 to 1 and back to 2.
  ASSERT_TRUE(pen.ReAddAnimal());
  EXPECT_EQ(pen.AnimalCount(), 2);
}

}  // namespace
