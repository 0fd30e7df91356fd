/*
 * Checks a container that keeps its items in order, item n parented to slot n. The fixture builds
 * hands with five slots, and Hold fills them and waits until the items have landed, so that poses
 * can be compared with the slots. Removal by kind searches from the top, and the items above the
 * gap move down within the same call. The other tests cover refusals, searches, the marker
 * position and the limit set by the slots.
 */
#include "items/ListItemContainer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/ItemScene.h"

using platform::Vector3;
using testing_support::MakeContainer;
using testing_support::MakeKind;
using testing_support::MakeSlots;
using testing_support::StateLog;

namespace {

class ListItemContainerTest : public testing_support::ItemScene {
 protected:
  // The hands stand away from the origin, so an item left at the world origin cannot pass for one
  // on its slot. The slots are also kept in the fixture, so the tests compare with the very
  // transforms the container uses.
  void SetUp() override {
    hands = &MakeContainer<ListItemContainer>(Vector3(2.0f, 1.0f, 0.0f), "hands");
    slots = MakeSlots(*hands, 5, Vector3(0.0f, 0.3f, 0.0f));
    hands->SetItemSlots(slots);
    hands->Initialize(ContainerType::Both, ItemType::Any, 5);
  }
  // Fills the hands with the given kinds and lets every flight land.
  std::vector<Item*> Hold(std::initializer_list<ItemType> kinds) {
    std::vector<Item*> held;
    for (ItemType kind : kinds) {
      held.push_back(&MakeKind(kind));
      // EXPECT rather than ASSERT, because the fatal form returns without a value and so does not
      // compile in a function that returns one.
      EXPECT_TRUE(hands->AddItem(held.back()));
    }
    Step(30);
    return held;
  }
  platform::Transform& Slot(int i) { return *slots[static_cast<size_t>(i)]; }
  ListItemContainer* hands = nullptr;
  std::vector<platform::Ref<platform::Transform>> slots;
};

TEST_F(ListItemContainerTest, ItemNSitsOnSlotN) {
  const auto held = Hold({ItemType::Grass, ItemType::Fish, ItemType::Poo});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(held[static_cast<size_t>(i)]->Transform().parent(), &Slot(i)) << i;
    EXPECT_EQ(held[static_cast<size_t>(i)]->Transform().localPosition(), Vector3(0.0f)) << i;
  }
}

TEST_F(ListItemContainerTest, RemovingAKindItDoesNotHoldRefuses) {
  Hold({ItemType::Grass, ItemType::Fish});
  // Created after the hands are filled, so that it listens for what the refused removal causes.
  // The two frames further down give a late notification time to arrive before the log is checked.
  StateLog log(*hands);
  Item* out = nullptr;
  EXPECT_FALSE(hands->RemoveItem(ItemType::Sushi, out));
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(hands->Count(), 2);
  Step(2);
  EXPECT_TRUE(log.entries.empty());
}

TEST_F(ListItemContainerTest, RemovingFromTheMiddleSnapsTheOnesAboveDownAtOnce) {
  const auto held = Hold({ItemType::Grass, ItemType::Fish, ItemType::Grass, ItemType::Poo, ItemType::Sushi});
  Item* out = nullptr;
  // Grass sits at 0 and 2, and the one at 2 leaves. Poo then drops from 3 to 2 and Sushi from 4 to
  // 3, while the two below the gap keep their slots.
  ASSERT_TRUE(hands->RemoveItem(ItemType::Grass, out));
  EXPECT_EQ(out, held[2]) << "the last of that kind";
  const Item* expected[] = {held[0], held[1], held[3], held[4]};
  for (int i = 0; i < 4; ++i) {
    const Item* item = hands->ItemAt(i);
    EXPECT_EQ(item, expected[i]) << i;
    // No frame has passed: the drop is immediate.
    EXPECT_EQ(item->Transform().parent(), &Slot(i)) << i;
    EXPECT_NEAR(glm::distance(item->Transform().position(), Slot(i).position()), 0.0f, 1e-5f) << i;
  }
}

TEST_F(ListItemContainerTest, RemovingAnyKindTakesTheTop) {
  const auto held = Hold({ItemType::Grass, ItemType::Fish});
  Item* out = nullptr;
  // Any matches whatever is on top, so this acts like the overload without a kind used next. Once
  // the hands are empty, that overload returns false.
  ASSERT_TRUE(hands->RemoveItem(ItemType::Any, out));
  EXPECT_EQ(out, held[1]);
  ASSERT_TRUE(hands->RemoveItem(out));
  EXPECT_EQ(out, held[0]);
  EXPECT_FALSE(hands->RemoveItem(out));
}

TEST_F(ListItemContainerTest, SearchesTheKindsItHolds) {
  // Any still needs an item to match, so empty hands answer false.
  EXPECT_FALSE(hands->ContainsItem(ItemType::Any));
  Hold({ItemType::Grass, ItemType::Fish});
  EXPECT_TRUE(hands->ContainsItem(ItemType::Any));
  EXPECT_TRUE(hands->ContainsItem(ItemType::Fish));
  EXPECT_TRUE(hands->CanRemoveItem(ItemType::Grass));
  EXPECT_FALSE(hands->ContainsItem(ItemType::Sushi));
}

TEST_F(ListItemContainerTest, TheFullMarkerFloatsAboveTheTopItem) {
  Vector3 position(9.0f);
  // With nothing held there is no top item to float above, and the call reports that by returning
  // false.
  EXPECT_FALSE(hands->GetMaxIndicatorPosition(position));
  Hold({ItemType::Grass, ItemType::Fish, ItemType::Poo});
  ASSERT_TRUE(hands->GetMaxIndicatorPosition(position));
  // Three items fill slots 0 to 2, so the marker belongs 0.8 above slot 2.
  EXPECT_NEAR(glm::distance(position, Slot(2).position() + Vector3(0.0f, 0.8f, 0.0f)), 0.0f, 1e-5f);
}

TEST_F(ListItemContainerTest, NeverHoldsMoreThanItsSlots) {
  // The capacity is raised to 8 while there are still five slots. The sixth item is refused
  // although 5 is below 8, so the smaller of the two numbers decides.
  hands->SetCapacity(8, false);
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(hands->AddItem(&MakeKind(ItemType::Grass)));
  EXPECT_FALSE(hands->AddItem(&MakeKind(ItemType::Grass)));
  EXPECT_EQ(hands->Count(), 5);
}

TEST_F(ListItemContainerTest, ItemsFollowTheHandsOnceLanded) {
  const auto held = Hold({ItemType::Grass});
  // No frame is stepped after the move. A landed item is a child of its slot and moves with the
  // hands at once.
  hands->Transform().Translate(Vector3(3.0f, 0.0f, 0.0f));
  EXPECT_NEAR(glm::distance(held[0]->Transform().position(), Slot(0).position()), 0.0f, 1e-5f);
}

}  // namespace
