/*
 * Exercises a container with numbered places through a four-place trough: filling it, peeking,
 * taking by number and taking from the top. The fixture builds an empty trough for each test, and
 * Put adds one item while checking that it was accepted. Two figures have to be kept apart here:
 * how many places are held, and the highest place held, which drift apart once a lower place is
 * emptied.
 */
#include "items/SlotItemContainer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/ItemScene.h"

using platform::Vector3;
using testing_support::MakeContainer;
using testing_support::MakeKind;
using testing_support::MakeSlots;

namespace {

class SlotItemContainerTest : public testing_support::ItemScene {
 protected:
  void SetUp() override {
    trough = &MakeContainer<SlotItemContainer>();
    slots = MakeSlots(*trough, 4, Vector3(0.6f, 0.0f, 0.0f));
    trough->SetItemSlots(slots);
    // The capacity of 4 equals the number of slots, so the trough is full exactly when each slot
    // is taken.
    trough->Initialize(ContainerType::Sink, ItemType::Grass, 4);
  }
  Item& Put() {
    Item& item = MakeKind(ItemType::Grass);
    EXPECT_TRUE(trough->AddItem(&item));
    return item;
  }
  SlotItemContainer* trough = nullptr;
  std::vector<platform::Ref<platform::Transform>> slots;
};

TEST_F(SlotItemContainerTest, FillsTheGapFirstAndEmptiesFromTheTop) {
  Item& a = Put();
  Put();
  Item& c = Put();
  Item* out = nullptr;
  // Places 0 and 2 stay held, so the next Put has to land in the gap at 1 and not at 3.
  ASSERT_TRUE(trough->RemoveItemAt(1, out));
  EXPECT_EQ(trough->Count(), 2);
  EXPECT_FALSE(trough->IsPlaceOccupied(1));
  Item& d = Put();
  EXPECT_TRUE(trough->IsPlaceOccupied(1));
  // The place counts as occupied straight after AddItem, but the parent is checked only after
  // thirty frames.
  Step(30);
  EXPECT_EQ(d.Transform().parent(), slots[1].Get());

  int index = -1;
  // Removal goes by place and not by age: c at 2 leaves before d at 1, although d was added last.
  ASSERT_TRUE(trough->RemoveItem(out, index));
  EXPECT_EQ(out, &c);
  EXPECT_EQ(index, 2);
  ASSERT_TRUE(trough->RemoveItem(out, index));
  EXPECT_EQ(out, &d);
  EXPECT_EQ(index, 1);
  ASSERT_TRUE(trough->RemoveItem(out));
  EXPECT_EQ(out, &a);
  EXPECT_FALSE(trough->RemoveItem(out, index));
  EXPECT_EQ(index, -1);
}

TEST_F(SlotItemContainerTest, PeeksWithoutTaking) {
  Item* out = nullptr;
  // Starts at 7 so that the -1 proves a failed call writes the index.
  int index = 7;
  EXPECT_FALSE(trough->GetItem(out, index));
  EXPECT_EQ(index, -1);
  Put();
  Item& top = Put();
  ASSERT_TRUE(trough->GetItem(out, index));
  EXPECT_EQ(out, &top);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(trough->Count(), 2);
}

TEST_F(SlotItemContainerTest, ReadsAndTakesPlacesByNumber) {
  Item& first = Put();
  Put();
  struct Case {
    int index;
    bool found;
  };
  // Places 2 and 3 exist but are empty, while 9 and -1 lie outside the trough; both kinds fail
  // alike.
  const Case cases[] = {{0, true}, {1, true}, {2, false}, {3, false}, {9, false}, {-1, false}};
  for (const Case& c : cases) {
    Item* out = nullptr;
    EXPECT_EQ(trough->GetItemAt(c.index, out), c.found) << c.index;
    EXPECT_EQ(out != nullptr, c.found) << c.index;
  }
  Item* out = nullptr;
  ASSERT_TRUE(trough->RemoveItemAt(0, out));
  EXPECT_EQ(out, &first);
  EXPECT_FALSE(trough->RemoveItemAt(0, out)) << "the place is empty now";
  EXPECT_EQ(trough->Count(), 1);
  // Nothing moves down to fill place 0, so one item is left and its index is still 1.
  EXPECT_EQ(trough->LastItemIndex(), 1);
}

TEST_F(SlotItemContainerTest, FullWhenEveryPlaceIsTaken) {
  for (int i = 0; i < 4; ++i) Put();
  EXPECT_TRUE(trough->IsFull());
  EXPECT_EQ(trough->GetEmptyItemSlotIndexEnsured(), -1);
  EXPECT_FALSE(trough->AddItem(&MakeKind(ItemType::Grass)));
}

TEST_F(SlotItemContainerTest, AnItemDestroyedInPlaceStillHoldsItUntilTaken) {
  Item& eaten = Put();
  platform::Destroy(eaten.gameObject());
  Step();
  EXPECT_EQ(trough->Count(), 1);
  // Starts non-null so that the null below is known to come from the call. A true result can
  // therefore carry a null item, and callers have to check both.
  Item* out = &MakeKind(ItemType::Grass);
  ASSERT_TRUE(trough->RemoveItemAt(0, out));
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(trough->Count(), 0);
}

}  // namespace
