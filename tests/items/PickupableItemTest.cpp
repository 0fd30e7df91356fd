#include "items/PickupableItem.h"

#include <gtest/gtest.h>

#include "platform/rx/Disposable.h"
#include "support/ItemScene.h"

using platform::rx::Disposable;
using testing_support::MakeItem;

namespace {

// Stands in for the trigger volume: only its enabled state matters here.
struct Region : platform::Component {};

class PickupableItemTest : public testing_support::ItemScene {
 protected:
  void SetUp() override {
    item = &MakeItem<PickupableItem>(platform::Vector3(0.0f), ItemType::Poo);
    region = &item->gameObject().AddComponent<Region>();
    item->SetInteractRegion(region);
    subscription = item->PickedUpObservable().Subscribe([this] { ++pickups; }, [this] { ++completions; });
  }
  PickupableItem* item = nullptr;
  Region* region = nullptr;
  Disposable subscription;
  int pickups = 0;
  int completions = 0;
};

TEST_F(PickupableItemTest, StartsUnpickableWithItsRegionOff) {
  EXPECT_FALSE(item->IsPickupable());
  EXPECT_FALSE(region->enabled());
}

TEST_F(PickupableItemTest, RegionFollowsThePickableState) {
  item->SetPickupableState(true);
  EXPECT_TRUE(region->enabled());
  item->SetPickupableState(false);
  EXPECT_FALSE(region->enabled());
  EXPECT_FALSE(item->IsPickupable());
}

TEST_F(PickupableItemTest, PickupTellsOnlyWhilePickable) {
  item->OnPickup();
  EXPECT_EQ(pickups, 0);
  item->SetPickupableState(true);
  item->OnPickup();
  item->OnPickup();
  EXPECT_EQ(pickups, 2) << "once per pick-up";
  EXPECT_TRUE(item->IsPickupable()) << "the holder switches it off, not the item";
}

TEST_F(PickupableItemTest, DestroyingEndsTheStream) {
  platform::Destroy(item->gameObject());
  Step();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(pickups, 0);
}

}  // namespace
