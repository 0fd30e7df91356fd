/*
 * Checks the item's pickable switch and the trigger region that goes with it. Turning the item on
 * enables the region, a walker whose collider then enters it calls OnPickup, and the item
 * announces the pick-up to its subscribers. The fixture counts announcements and the end of the
 * stream, so the tests can tell a pick-up from a destruction.
 */
#include "items/PickupableItem.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rx/Disposable.h"
#include "support/ItemScene.h"

using platform::Collider;
using platform::SphereCollider;
using platform::Vector3;
using platform::rx::Disposable;
using testing_support::MakeItem;

namespace {

// A walker's feet: picks up whatever pickable item its trigger touches.
struct Picker : platform::Component {
  int reached = 0;
  void OnTriggerEnter(Collider& other) override {
    auto* item = other.GetComponent<PickupableItem>();
    // Colliders without a pickable item on their object are ignored and not counted as reached.
    if (item == nullptr) return;
    ++reached;
    item->OnPickup();
  }
};

class PickupableItemTest : public testing_support::ItemScene {
 protected:
  void SetUp() override {
    item = &MakeItem<PickupableItem>(Vector3(0.0f), ItemType::Poo);
    region = &item->gameObject().AddComponent<SphereCollider>();
    region->SetTrigger(true);
    region->SetRadius(0.5f);
    // Handing over the region ties it to the item's state. The item is not pickable yet, so the
    // collider ends up disabled, as the first test expects.
    item->SetInteractRegion(region);
    // The first callback runs for each pick-up, the second when the stream completes.
    subscription = item->PickedUpObservable().Subscribe([this] { ++pickups; }, [this] { ++completions; });
  }
  // Walks a picker from far away onto the item.
  Picker& WalkOver() {
    platform::GameObject& walker = Create("walker");
    walker.transform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    auto& feet = walker.AddComponent<SphereCollider>();
    feet.SetRadius(0.4f);
    auto& picker = walker.AddComponent<Picker>();
    // A frame spent 5 units away lets physics see the two apart, so the move that follows counts
    // as entering. At 0.2 units the radii of 0.4 and 0.5 overlap, since they reach 0.9 together.
    Step();
    walker.transform().SetPosition(Vector3(0.2f, 0.0f, 0.0f));
    Step();
    return picker;
  }
  PickupableItem* item = nullptr;
  SphereCollider* region = nullptr;
  Disposable subscription;
  int pickups = 0;
  int completions = 0;
};

TEST_F(PickupableItemTest, StartsUnpickableWithItsRegionOff) {
  EXPECT_FALSE(item->IsPickupable());
  EXPECT_FALSE(region->enabled());
}

TEST_F(PickupableItemTest, WalkingOverReachesItOnlyWhilePickable) {
  item->SetPickupableState(true);
  EXPECT_TRUE(region->enabled());
  EXPECT_EQ(WalkOver().reached, 1);
  EXPECT_EQ(pickups, 1);

  item->SetPickupableState(false);
  EXPECT_FALSE(region->enabled());
  // This is a second walker with its own counter. The first one still stands on the item, and
  // pickups staying at 1 shows that it does not trigger again either.
  EXPECT_EQ(WalkOver().reached, 0) << "the region is off, so nothing reaches the item";
  EXPECT_EQ(pickups, 1);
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
  // Listeners learn from the completion that no more pick-ups will come; the destruction itself is
  // not announced as one.
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(pickups, 0);
}

}  // namespace
