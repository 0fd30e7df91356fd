/*
 * Runs the trash bin site in a live test scene and checks what its container accepts, how dropped
 * items leave it over time, and which bin the hub picks for a position. The tests build their bins
 * through one fixture helper that wires the container, the opening and the stop point. They then
 * drive the scene frame by frame and read results from item transforms or from the hub. Timed
 * checks sample against the platform clock, so they have to run in rising time order.
 */
#include "sites/TrashBinSite.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/GameplayManager.h"
#include "items/Item.h"
#include "items/StackItemContainer.h"
#include "platform/core/Time.h"
#include "support/SiteScene.h"

using platform::Vector3;

namespace {

class TrashBinSiteTest : public testing_support::SiteScene {
 protected:
  // The stop point is a child of the bin, so stopOffset adds to position: a bin at x 20 with
  // offset -10 stops at x 10.
  TrashBinSite& MakeBin(const Vector3& position, const Vector3& stopOffset = Vector3(0.0f, 0.0f, 1.0f)) {
    return MakeSite<TrashBinSite>("Bin", [&](TrashBinSite& bin) {
      bin.Transform().SetPosition(position);
      auto& sink = Child(bin, "Sink").AddComponent<StackItemContainer>();
      sink.SetCapacity(10, false);
      sink.SetItemSlots({&Child(sink, "Slot").transform()});
      bin.itemContainer = &sink;
      bin.destroyPoint = &Child(bin, "Opening", Vector3(0.0f, 1.0f, 0.0f)).transform();
      bin.agentStopPoint = &Child(bin, "Stop", stopOffset).transform();
    });
  }
};

TEST_F(TrashBinSiteTest, ItIsOpenFromTheStartAndTakesAnything) {
  TrashBinSite& bin = MakeBin(Vector3(0.0f));
  EXPECT_TRUE(bin.IsRegistered());
  ASSERT_NE(bin.TrashContainer(), nullptr);
  EXPECT_EQ(bin.TrashContainer()->Type(), ContainerType::Sink);
  EXPECT_EQ(bin.TrashContainer()->ItemType(), ItemType::Any);
  EXPECT_EQ(Hub().GetClosestTrashBinSite(Vector3(0.0f)), &bin);
}

TEST_F(TrashBinSiteTest, ThreeDroppedItemsFlyOffATenthOfASecondApartAndVanishHalfASecondAfterLanding) {
  TrashBinSite& bin = MakeBin(Vector3(0.0f));
  std::vector<platform::Ref<Item>> items;
  std::vector<Vector3> dropped;
  for (ItemType kind : {ItemType::Poo, ItemType::Grass, ItemType::Fish}) {
    platform::GameObject& object = Create("trash");
    Item& item = object.AddComponent<Item>(kind);
    ASSERT_TRUE(bin.TrashContainer()->AddItem(&item, ItemMoveOption::Snap));
    items.emplace_back(item);
  }
  // Positions are saved before the step that empties the bin, because moved() compares against
  // them.
  for (const auto& item : items) dropped.push_back(item->Transform().position());
  // The container publishes its state on the next frame; the bin empties then.
  Step();
  const float start = platform::Time::time();
  EXPECT_EQ(bin.TrashContainer()->Count(), 0) << "taken out at once";
  // Last in, first out: the n-th to leave is the n-th from the top.
  const size_t order[] = {2, 1, 0};
  // n is the rank in leaving order, so n = 0 reads items[2], the fish. A destroyed item counts as
  // not moved.
  const auto moved = [&](size_t n) {
    const size_t i = order[n];
    return items[i] && items[i]->Transform().position() != dropped[i];
  };
  const auto alive = [&](size_t n) { return static_cast<bool>(items[order[n]]); };
  const Vector3 opening = bin.destroyPoint->position();
  const auto inOpening = [&](size_t n) {
    const size_t i = order[n];
    return items[i] && glm::distance(items[i]->Transform().position(), opening) < 1e-3f;
  };
  // Advance takes a duration, so the time already elapsed since start is subtracted: going from
  // 0.05 to 0.15 advances about 0.1 s.
  const auto at = [&](float t) { Advance(start + t - platform::Time::time()); };
  // Items leave at about 0, 0.1 and 0.2 s; sampling halfway between keeps frame rounding from
  // deciding the result.
  at(0.05f);
  EXPECT_TRUE(moved(0));
  EXPECT_FALSE(moved(1));
  EXPECT_FALSE(moved(2));
  at(0.15f);
  EXPECT_TRUE(moved(1));
  EXPECT_FALSE(moved(2));
  at(0.25f);
  EXPECT_TRUE(moved(2));
  EXPECT_FALSE(inOpening(0)) << "still on the way";
  // Landing at 0.5, 0.6, 0.7 s in the bin's opening; gone 0.5 s later.
  at(0.55f);
  EXPECT_TRUE(inOpening(0));
  EXPECT_FALSE(inOpening(1));
  at(0.75f);
  for (size_t n = 0; n < 3; ++n) EXPECT_TRUE(inOpening(n)) << n;
  at(0.95f);
  EXPECT_TRUE(inOpening(0)) << "vanishes where it landed";
  EXPECT_TRUE(alive(0)) << "still vanishing";
  at(1.05f);
  EXPECT_FALSE(alive(0));
  EXPECT_TRUE(alive(1));
  at(1.15f);
  EXPECT_FALSE(alive(1));
  EXPECT_TRUE(alive(2));
  at(1.25f);
  EXPECT_FALSE(alive(2));
}

TEST_F(TrashBinSiteTest, StaffAreSentToTheBinWhoseStopPointIsNearestTheEarlierOnATie) {
  EXPECT_EQ(Hub().GetClosestTrashBinSite(Vector3(0.0f)), nullptr) << "none in the zone";
  TrashBinSite& west = MakeBin(Vector3(-5.0f, 0.0f, 0.0f), Vector3(0.0f));
  TrashBinSite& east = MakeBin(Vector3(5.0f, 0.0f, 0.0f), Vector3(0.0f));
  TrashBinSite& farEast = MakeBin(Vector3(20.0f, 0.0f, 0.0f), Vector3(-10.0f, 0.0f, 0.0f));  // stops at x 10
  struct Case {
    Vector3 from;
    TrashBinSite* expected;
  };
  // The third case tells stop points from bin positions: from x 11 the last bin stands 9 away and
  // east 6, but its stop point is only 1 away. In the fourth, west and east tie and the first made
  // wins.
  const Case cases[] = {{Vector3(-6.0f, 0.0f, 0.0f), &west},
                        {Vector3(4.0f, 0.0f, 3.0f), &east},
                        {Vector3(11.0f, 0.0f, 0.0f), &farEast},
                        {Vector3(0.0f, 0.0f, 7.0f), &west}};
  for (const Case& c : cases) {
    EXPECT_EQ(Hub().GetClosestTrashBinSite(c.from), c.expected) << c.from.x << ", " << c.from.z;
  }
  platform::Destroy(west.gameObject());
  Step();
  EXPECT_EQ(Hub().GetClosestTrashBinSite(Vector3(-6.0f, 0.0f, 0.0f)), &east) << "a bin that is gone is not chosen";
}

}  // namespace
