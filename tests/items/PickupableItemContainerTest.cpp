/*
 * Checks a container for items lying on the ground, which keeps track of them without moving or
 * parenting them. An item can leave in three ways: it is picked up, it is taken with RemoveItem,
 * or its object is destroyed. The tests check that each way lowers the count exactly once and that
 * picking up and removing do not count the same item twice. Drop is the shared helper that makes
 * an item, sets its pickable state and adds it.
 */
#include "items/PickupableItemContainer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/ItemScene.h"

using platform::Vector3;
using State = ItemContainer::ContainerState;
using testing_support::MakeContainer;
using testing_support::MakeItem;
using testing_support::MakeKind;
using testing_support::StateLog;

namespace {

class PickupableItemContainerTest : public testing_support::ItemScene {
 protected:
  void SetUp() override {
    ground = &MakeContainer<PickupableItemContainer>();
    ground->Initialize(ContainerType::Source, ItemType::Poo, 4);
  }
  PickupableItem& Drop(const Vector3& where, bool pickable = true) {
    auto& poo = MakeItem<PickupableItem>(where, ItemType::Poo);
    poo.SetPickupableState(pickable);
    EXPECT_TRUE(ground->AddItem(&poo));
    return poo;
  }
  PickupableItemContainer* ground = nullptr;
};

TEST_F(PickupableItemContainerTest, TakesOnlyPickableItemsAndLeavesThemWhereTheyLie) {
  // A plain item of the right kind is refused, because it is not a PickupableItem.
  EXPECT_FALSE(ground->AddItem(&MakeKind(ItemType::Poo)));
  PickupableItem& poo = Drop(Vector3(3.0f, 0.0f, 1.0f));
  Step(30);
  EXPECT_EQ(poo.Transform().position(), Vector3(3.0f, 0.0f, 1.0f));
  // Having no parent means the item does not move with the container, nor is it destroyed along
  // with it.
  EXPECT_EQ(poo.Transform().parent(), nullptr);
  EXPECT_EQ(ground->Count(), 1);
}

TEST_F(PickupableItemContainerTest, WalkingOverAnItemTakesItOut) {
  PickupableItem& first = Drop(Vector3(0.0f));
  Drop(Vector3(1.0f));
  // Lets the state changes caused by the two drops pass before the log starts, so that its single
  // entry comes from the pick-up.
  Step();
  StateLog log(*ground);
  // The container itself is not called here. The pick-up alone takes the count from 2 to 1 and
  // switches the item off, which is why the second call finds nothing.
  first.OnPickup();
  EXPECT_FALSE(first.IsPickupable());
  EXPECT_EQ(ground->Count(), 1);
  first.OnPickup();
  EXPECT_EQ(ground->Count(), 1) << "a second pick-up finds nothing";
  Step();
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_EQ(log.entries[0].state, State::Normal);
}

TEST_F(PickupableItemContainerTest, RemovingEmptiesItOneItemPerCall) {
  std::vector<PickupableItem*> dropped;
  for (int i = 0; i < 3; ++i) dropped.push_back(&Drop(Vector3(static_cast<float>(i))));
  int heard = 0;
  // Listens to the item that RemoveItem returns first. The total of 1 shows that its own removal
  // is announced once and that taking the other two does not announce it again.
  auto subscription = dropped[2]->PickedUpObservable().Subscribe([&] { ++heard; });
  for (int i = 2; i >= 0; --i) {
    Item* out = nullptr;
    ASSERT_TRUE(ground->RemoveItem(out));
    EXPECT_EQ(out, dropped[static_cast<size_t>(i)]);
    EXPECT_EQ(ground->Count(), i);
    EXPECT_FALSE(dropped[static_cast<size_t>(i)]->IsPickupable());
  }
  EXPECT_EQ(heard, 1) << "taking it through the container is a pick-up too";
  Item* out = nullptr;
  EXPECT_FALSE(ground->RemoveItem(out));
}

TEST_F(PickupableItemContainerTest, AnUnpickableItemIsHandedOutOnlyOnce) {
  // An unpickable item announces no pick-up, so removal cannot rely on that signal to take it off
  // the list. If it did, the count would stay at 1 and the same item would come out again.
  PickupableItem& unripe = Drop(Vector3(0.0f), false);
  Item* out = nullptr;
  ASSERT_TRUE(ground->RemoveItem(out));
  EXPECT_EQ(out, &unripe);
  EXPECT_EQ(ground->Count(), 0);
  EXPECT_FALSE(ground->RemoveItem(out));
}

TEST_F(PickupableItemContainerTest, PeeksAtTheLastItem) {
  Item* out = nullptr;
  EXPECT_FALSE(ground->GetItem(out));
  Drop(Vector3(0.0f));
  PickupableItem& last = Drop(Vector3(1.0f));
  // GetItem leaves the item in place: the count is still 2 afterwards.
  ASSERT_TRUE(ground->GetItem(out));
  EXPECT_EQ(out, &last);
  EXPECT_EQ(ground->Count(), 2);
}

TEST_F(PickupableItemContainerTest, AnItemDestroyedOnTheGroundLeavesIt) {
  PickupableItem& poo = Drop(Vector3(0.0f));
  Drop(Vector3(1.0f));
  // Nobody picks this item up, so the container has to notice the destruction itself or it would
  // keep counting an object that is gone.
  platform::Destroy(poo.gameObject());
  Step();
  EXPECT_EQ(ground->Count(), 1);
}

TEST_F(PickupableItemContainerTest, AnItemLeftBehindByADestroyedContainerCanStillBePickedUp) {
  PickupableItem& poo = Drop(Vector3(0.0f));
  platform::Destroy(ground->gameObject());
  Step();
  int heard = 0;
  auto subscription = poo.PickedUpObservable().Subscribe([&] { ++heard; });
  // The container that was tracking the item no longer exists, so the pick-up must work without it
  // and still reach other listeners.
  poo.OnPickup();
  EXPECT_EQ(heard, 1);
}

}  // namespace
