/*
 * Drives items through real containers and checks what the static ItemLedger recorded about them.
 * Adding, removing and destroying items moves the counters in Current() and the entries in
 * LooseItems(), where an item stands between being taken out and being put down or destroyed. The
 * ledger is shared by the tests, so the fixture clears it around each one. Most tests follow one
 * or two items by hand; the last sends a fresh item through a table of container layouts to show
 * that each reports to the ledger by itself.
 */
#include "items/ItemLedger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "items/CompactGridItemContainer.h"
#include "items/GridItemContainer.h"
#include "items/ListItemContainer.h"
#include "items/MoneyItem.h"
#include "items/MoneyItemContainer.h"
#include "items/PickupableItem.h"
#include "items/PickupableItemContainer.h"
#include "items/SlotItemContainer.h"
#include "items/StackItemContainer.h"
#include "platform/core/Engine.h"
#include "support/ItemScene.h"

using platform::Vector3;
using testing_support::MakeContainer;
using testing_support::MakeItem;
using testing_support::MakeKind;
using testing_support::MakeSlots;

namespace {

class ItemLedgerTest : public testing_support::ItemScene {
 protected:
  // The tests expect exact counts such as produced == 1, which hold only when nothing is left over
  // from an earlier test.
  void SetUp() override { ItemLedger::Reset(); }
  void TearDown() override { ItemLedger::Reset(); }

  StackItemContainer& MakeHands() {
    auto& hands = MakeContainer<StackItemContainer>();
    hands.SetItemSlots(MakeSlots(hands, 4, Vector3(0.0f, 0.3f, 0.0f)));
    hands.Initialize(ContainerType::Both, ItemType::Any, 4);
    return hands;
  }
  // The trough is a Sink, yet the table test at the end removes an item from it and expects
  // success, so the container type does not block RemoveItem.
  SlotItemContainer& MakeTrough() {
    auto& trough = MakeContainer<SlotItemContainer>();
    trough.SetItemSlots(MakeSlots(trough, 4, Vector3(0.6f, 0.0f, 0.0f)));
    trough.Initialize(ContainerType::Sink, ItemType::Any, 4);
    return trough;
  }
  static bool IsLoose(const Item& item) {
    // Kept in a local so that begin() and end() belong to the same list even if each call builds a
    // new one. The search compares addresses, so two items of one kind are not mistaken for each
    // other.
    const auto loose = ItemLedger::LooseItems();
    return std::find(loose.begin(), loose.end(), &item) != loose.end();
  }
};

TEST_F(ItemLedgerTest, AnItemHandedOverIsTakenThenPlacedAndLooseOnlyInBetween) {
  StackItemContainer& hands = MakeHands();
  SlotItemContainer& trough = MakeTrough();
  Item& grass = MakeKind(ItemType::Grass);
  ASSERT_TRUE(hands.AddItem(&grass));
  EXPECT_EQ(ItemLedger::Current().produced, 1);
  // Moves the clock between putting in and taking out. Without it both would happen at the same
  // time, and the LooseSince check could not tell which of them had been stamped.
  Advance(1.0f);
  Item* out = nullptr;
  ASSERT_TRUE(hands.RemoveItem(out));
  ASSERT_EQ(out, &grass);
  EXPECT_EQ(ItemLedger::Current().taken, 1);
  EXPECT_TRUE(IsLoose(grass));
  EXPECT_DOUBLE_EQ(ItemLedger::LooseSince(grass), platform::Time::timeAsDouble());
  ASSERT_TRUE(trough.AddItem(&grass));
  const ItemLedger::Totals& totals = ItemLedger::Current();
  EXPECT_EQ(totals.placed, 1);
  EXPECT_EQ(totals.produced, 1) << "a taken item put down again is not new";
  EXPECT_FALSE(IsLoose(grass));
  // The two fault counters are summed so that one check covers both: an ordinary hand-over must
  // raise neither.
  EXPECT_EQ(totals.doubleHeld + totals.takenUnheld, 0);
}

TEST_F(ItemLedgerTest, ATakenItemDestroyedIsConsumedOnceItsVanishEnds) {
  StackItemContainer& hands = MakeHands();
  Item& eaten = MakeKind(ItemType::Grass);
  Item& binned = MakeKind(ItemType::Poo);
  ASSERT_TRUE(hands.AddItem(&eaten));
  ASSERT_TRUE(hands.AddItem(&binned));
  Item* out = nullptr;
  // The test destroys whatever item comes out, so it does not depend on the order in which the
  // stack gives the two back.
  ASSERT_TRUE(hands.RemoveItem(out));
  // With a vanish the item is not consumed yet. It stays loose until the shrinking ends, whereas
  // the one destroyed below with false counts at once. That is why consumed reads 1 first and 2
  // after the wait.
  out->DestroyItem(true);
  ASSERT_TRUE(hands.RemoveItem(out));
  out->DestroyItem(false);
  EXPECT_EQ(ItemLedger::Current().consumed, 1);
  EXPECT_EQ(ItemLedger::LooseItems().size(), 1u) << "still vanishing";
  // The extra 0.1 seconds puts the clock clearly past the end of the vanish, so the result does
  // not hang on the exact last frame.
  Advance(Item::VanishDuration + 0.1f);
  EXPECT_EQ(ItemLedger::Current().consumed, 2);
  EXPECT_TRUE(ItemLedger::LooseItems().empty());
  EXPECT_EQ(ItemLedger::Current().taken, 2);
}

TEST_F(ItemLedgerTest, AnItemPutIntoASecondContainerWhileTheFirstHoldsItIsCounted) {
  StackItemContainer& hands = MakeHands();
  SlotItemContainer& trough = MakeTrough();
  Item& grass = MakeKind(ItemType::Grass);
  ASSERT_TRUE(hands.AddItem(&grass));
  ASSERT_TRUE(trough.AddItem(&grass));  // never taken out of the hands
  // The second AddItem succeeded: the ledger records that two containers hold the item, it does
  // not stop it from happening.
  EXPECT_EQ(ItemLedger::Current().doubleHeld, 1);
}

TEST_F(ItemLedgerTest, ALooseItemWhoseObjectGoesLeavesTheListAndIsCountedAsGone) {
  StackItemContainer& hands = MakeHands();
  Item& first = MakeKind(ItemType::Grass);
  Item& second = MakeKind(ItemType::Grass);
  ASSERT_TRUE(hands.AddItem(&first));
  ASSERT_TRUE(hands.AddItem(&second));
  Item* out = nullptr;
  ASSERT_TRUE(hands.RemoveItem(out));
  ASSERT_TRUE(hands.RemoveItem(out));
  ASSERT_EQ(ItemLedger::LooseItems().size(), 2u);
  // Destroys the object directly instead of through DestroyItem, so the item goes without being
  // placed or consumed. The ledger counts that under droppedLoose, and the Step lets the
  // destruction happen before the counts are read.
  platform::Destroy(first.gameObject());
  Step();
  EXPECT_EQ(ItemLedger::Current().droppedLoose, 1);
  ASSERT_EQ(ItemLedger::LooseItems().size(), 1u);
  EXPECT_EQ(ItemLedger::LooseItems()[0], &second) << "the other one keeps its place";
}

TEST_F(ItemLedgerTest, AnItemPutBackWithoutBeingTakenFirstIsAnAccountingFault) {
  StackItemContainer& hands = MakeHands();
  Item& grass = MakeKind(ItemType::Grass);
  ASSERT_TRUE(hands.AddItem(&grass));
  Item* out = nullptr;
  ASSERT_TRUE(hands.RemoveItem(out));
  // RemoveItem has already reported this item, so it is loose and no container holds it. The
  // repeated report goes to takenUnheld and leaves taken at 1, which keeps taken equal to the real
  // hand-outs.
  ItemLedger::NoteTaken(grass);  // a second hand-out of the same item
  EXPECT_EQ(ItemLedger::Current().takenUnheld, 1);
  EXPECT_EQ(ItemLedger::Current().taken, 1);
}

// Every layout tells the ledger what it takes in and hands out.
TEST_F(ItemLedgerTest, EveryLayoutReportsWhatItTakesInAndHandsOut) {
  // Holds factories rather than finished objects, so that each container and item is made inside
  // the loop, after the ledger has been reset for that row.
  struct Case {
    std::string name;
    std::function<ItemContainer&()> container;
    std::function<Item&()> item;
  };
  // The lambdas spell out their reference return types. Left to deduction they would return a
  // value instead of the object that lives in the scene, and the address comparison in the loop
  // would fail.
  const std::vector<Case> cases = {
      {"stack", [this]() -> ItemContainer& { return MakeHands(); }, []() -> Item& { return MakeKind(ItemType::Grass); }},
      {"slots", [this]() -> ItemContainer& { return MakeTrough(); }, []() -> Item& { return MakeKind(ItemType::Grass); }},
      {"list",
       []() -> ItemContainer& {
         auto& list = MakeContainer<ListItemContainer>();
         list.SetItemSlots(MakeSlots(list, 4, Vector3(0.0f, 0.3f, 0.0f)));
         list.Initialize(ContainerType::Both, ItemType::Any, 4);
         return list;
       },
       []() -> Item& { return MakeKind(ItemType::Fish); }},
      {"grid",
       []() -> ItemContainer& {
         auto& grid = MakeContainer<GridItemContainer>();
         grid.SetLayout(Vector3(0.5f), {2, 2}, 8);
         grid.Initialize(ContainerType::Source, ItemType::Any, 8);
         return grid;
       },
       []() -> Item& { return MakeKind(ItemType::Grass); }},
      {"compact grid",
       []() -> ItemContainer& {
         auto& grid = MakeContainer<CompactGridItemContainer>();
         grid.SetLayout(Vector3(0.5f), {2, 2}, 8);
         grid.Initialize(ContainerType::Source, ItemType::Any, 8);
         return grid;
       },
       []() -> Item& { return MakeKind(ItemType::Fish); }},
      {"money",
       []() -> ItemContainer& {
         // This container refuses anything that is not a MoneyItem, even an item whose kind is
         // Money, so the row makes the item with MakeItem<MoneyItem>.
         auto& pile = MakeContainer<MoneyItemContainer>();
         pile.SetLayout(Vector3(0.5f, 0.15f, 0.3f), {3, 3}, 30);
         pile.Initialize(ContainerType::Source, ItemType::Money, 30);
         return pile;
       },
       []() -> Item& { return MakeItem<MoneyItem>(); }},
      {"pickable",
       []() -> ItemContainer& {
         // Needs neither slots nor a layout, because items stay where they lie. It accepts
         // PickupableItem objects, hence the item factory of this row.
         auto& ground = MakeContainer<PickupableItemContainer>();
         ground.Initialize(ContainerType::Source, ItemType::Poo, 4);
         return ground;
       },
       []() -> Item& { return MakeItem<PickupableItem>(Vector3(0.0f), ItemType::Poo); }},
  };
  for (const Case& c : cases) {
    // Each row expects counts of exactly 1, so the item the previous row took out must not be
    // carried over.
    ItemLedger::Reset();
    ItemContainer& container = c.container();
    Item& item = c.item();
    ASSERT_TRUE(container.AddItem(&item)) << c.name;
    EXPECT_EQ(ItemLedger::Current().produced, 1) << c.name;
    Item* out = nullptr;
    ASSERT_TRUE(container.RemoveItem(out)) << c.name;
    ASSERT_EQ(out, &item) << c.name;
    EXPECT_EQ(ItemLedger::Current().taken, 1) << c.name;
    EXPECT_TRUE(IsLoose(item)) << c.name;
    // Zero here shows that the ledger knew the item as held when it was taken, so the layout
    // reported both the way in and the way out.
    EXPECT_EQ(ItemLedger::Current().takenUnheld, 0) << c.name;
  }
}

}  // namespace
