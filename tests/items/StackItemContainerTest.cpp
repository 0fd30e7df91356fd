/*
 * Checks a container that may hold more items than it has slots: the surplus shares the last slot,
 * and items come back most recent first. Slot count and capacity are separate settings, but
 * without any slot the container refuses items whatever its capacity.
 */
#include "items/StackItemContainer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/ItemScene.h"

using platform::Vector3;
using testing_support::MakeContainer;
using testing_support::MakeKind;
using testing_support::MakeSlots;

namespace {

class StackItemContainerTest : public testing_support::ItemScene {};

TEST_F(StackItemContainerTest, ItemsBeyondTheLastSlotShareIt) {
  auto& stack = MakeContainer<StackItemContainer>();
  const auto slots = MakeSlots(stack, 3, Vector3(0.5f, 0.0f, 0.0f));
  stack.SetItemSlots(slots);
  stack.Initialize(ContainerType::Sink, ItemType::Sushi, 5);
  std::vector<Item*> items;
  for (int i = 0; i < 5; ++i) {
    items.push_back(&MakeKind(ItemType::Sushi));
    ASSERT_TRUE(stack.AddItem(items.back()));
  }
  Step(30);
  // With three slots, item i goes to slot min(i, 2), so items 2, 3 and 4 all hang under the last
  // one.
  const int expectedSlot[] = {0, 1, 2, 2, 2};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(items[static_cast<size_t>(i)]->Transform().parent(), slots[static_cast<size_t>(expectedSlot[i])].Get())
        << i;
  }
  Item* out = nullptr;
  for (int i = 4; i >= 0; --i) {
    ASSERT_TRUE(stack.RemoveItem(out));
    EXPECT_EQ(out, items[static_cast<size_t>(i)]) << "most recent first";
  }
  EXPECT_FALSE(stack.RemoveItem(out));
}

TEST_F(StackItemContainerTest, WithoutSlotsItTakesNothing) {
  auto& stack = MakeContainer<StackItemContainer>();
  // Five items would fit by capacity, so a refusal can only come from the missing slots.
  stack.Initialize(ContainerType::Sink, ItemType::Any, 5);
  EXPECT_FALSE(stack.AddItem(&MakeKind(ItemType::Sushi)));
}

}  // namespace
