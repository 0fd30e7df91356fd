/*
 * Checks where a grid pile puts its items and which of them it shows. The fixture builds
 * containers in a test scene, and Step advances that scene frame by frame so that flights started
 * by adding an item can land. Asking for a place needs no frames, because it follows from the
 * layout and the container's pose, while the hiding of surplus items is checked after landing. The
 * later tests cut flights short by removal or destruction, and the last one counts allocations
 * over a repeated fill.
 */
#include "items/GridItemContainer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/AllocationCounter.h"
#include "support/ItemScene.h"

using platform::Ref;
using platform::Vector3;
using testing_support::MakeContainer;
using testing_support::MakeKind;

namespace {

void ExpectPlaceNear(const Vector3& actual, const Vector3& expected, int index) {
  EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f) << "place " << index;
}

class GridItemContainerTest : public testing_support::ItemScene {
 protected:
  // The layout is set before Initialize hands over kind and capacity. The visual count is separate
  // from the capacity, so a pile can hold more items than it shows.
  GridItemContainer& MakeGrid(const Vector3& spacing, glm::ivec2 columnsAndRows, int visual, int capacity) {
    auto& grid = MakeContainer<GridItemContainer>();
    grid.SetLayout(spacing, columnsAndRows, visual);
    grid.Initialize(ContainerType::Source, ItemType::Grass, capacity);
    return grid;
  }
};

TEST_F(GridItemContainerTest, PlacesFillRowsThenStackLayers) {
  auto& grid = MakeGrid(Vector3(1.0f, 0.5f, 1.0f), {2, 3}, 12, 12);
  // Columns run along x, rows along z and layers along y. With 2 columns and 3 rows a layer holds
  // 6, so index 11 is layer 1 with 5 left over: column 5 % 2 = 1, row 5 / 2 = 2, giving (1, 0.5,
  // 2).
  const std::pair<int, Vector3> places[] = {
      {0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {0, 0, 1}}, {5, {1, 0, 2}}, {6, {0, 0.5f, 0}}, {11, {1, 0.5f, 2}},
  };
  for (const auto& [index, expected] : places) ExpectPlaceNear(grid.GetPositionAtIndex(index), expected, index);
}

TEST_F(GridItemContainerTest, PlacesFollowTheContainersPose) {
  auto& grid = MakeGrid(Vector3(1.0f, 0.5f, 1.0f), {2, 3}, 12, 12);
  grid.Transform().SetPosition(Vector3(10.0f, 1.0f, 0.0f));
  grid.Transform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
  grid.Transform().SetLocalScale(Vector3(2.0f));
  // Local (1, 0, 0) doubled and turned a quarter about y points along -z.
  ExpectPlaceNear(grid.GetPositionAtIndex(1), Vector3(10.0f, 1.0f, -2.0f), 1);
  // Index 6 is local (0, 0.5, 0). The scale doubles it, the turn about y leaves it alone, and the
  // position moves it to (10, 2, 0).
  ExpectPlaceNear(grid.GetPositionAtIndex(6), Vector3(10.0f, 2.0f, 0.0f), 6);
}

TEST_F(GridItemContainerTest, TheHighestVisibleLayerFollowsTheVisualCapacity) {
  struct Case {
    int visual;
    glm::ivec2 columnsAndRows;
    int expected;
  };
  // The expected layer is that of the last visible index: 8 shown at 4 per layer gives 7 / 4 = 1,
  // and 9 gives 8 / 4 = 2. A visual count of 0 or a layer without columns must answer 0, with no
  // division by zero.
  const Case cases[] = {{4, {2, 2}, 0}, {5, {2, 2}, 1}, {8, {2, 2}, 1}, {9, {2, 2}, 2}, {0, {2, 2}, 0}, {7, {0, 3}, 0}};
  for (const Case& c : cases) {
    auto& grid = MakeGrid(Vector3(1.0f), c.columnsAndRows, c.visual, 10);
    EXPECT_EQ(grid.HighestVisualLayerIndex(), c.expected) << "visual " << c.visual;
  }
}

TEST_F(GridItemContainerTest, ItemsBeyondTheVisualCapacityLandOnTheTopLayerHidden) {
  auto& grid = MakeGrid(Vector3(1.0f, 0.5f, 1.0f), {2, 2}, 4, 10);
  std::vector<Item*> items;
  for (int i = 0; i < 10; ++i) {
    items.push_back(&MakeKind(ItemType::Grass, Vector3(0.0f, 0.0f, -5.0f)));
    ASSERT_TRUE(grid.AddItem(items.back()));
  }
  EXPECT_EQ(grid.Count(), 10);
  EXPECT_TRUE(grid.IsFull()) << "the state changes when the flights start";
  Step(30);
  for (int i = 0; i < 10; ++i) {
    const Item& item = *items[static_cast<size_t>(i)];
    EXPECT_EQ(item.Transform().parent(), &grid.Transform()) << i;
    EXPECT_EQ(item.gameObject().activeSelf(), i < 4) << i;
    // Four shown at 4 per layer make layer 0 the top visible one, so item 9 lands on place 9 % 4 =
    // 1, the same as item 1.
    ExpectPlaceNear(item.Transform().position(), grid.GetPositionAtIndex(i % 4), i);
  }
  Item* out = nullptr;
  ASSERT_TRUE(grid.RemoveItem(out));
  EXPECT_EQ(out, items[9]) << "last in, first out";
  EXPECT_TRUE(out->gameObject().activeSelf()) << "shown again when taken out";
}

TEST_F(GridItemContainerTest, ClampedPlacesStayOnTheTopVisibleLayer) {
  auto& grid = MakeGrid(Vector3(1.0f, 0.5f, 1.0f), {2, 2}, 6, 20);
  // Six shown at 4 per layer reach layer 1. Index 13 would lie on layer 3, so it keeps its place
  // within the layer, 13 % 4 = 1, and drops to height 0.5.
  ExpectPlaceNear(grid.GetClampedPositionAtIndex(13), Vector3(1.0f, 0.5f, 0.0f), 13);
  ExpectPlaceNear(grid.GetClampedPositionAtIndex(5), grid.GetPositionAtIndex(5), 5);
}

TEST_F(GridItemContainerTest, AnItemTakenBeforeItLandsIsNotHiddenLater) {
  auto& grid = MakeGrid(Vector3(1.0f), {1, 1}, 1, 3);
  grid.AddItem(&MakeKind(ItemType::Grass));
  Item& second = MakeKind(ItemType::Grass);
  // With one visible place, this second item would be hidden on landing.
  grid.AddItem(&second);
  Step(5);
  Item* out = nullptr;
  ASSERT_TRUE(grid.RemoveItem(out));
  ASSERT_EQ(out, &second);
  platform::Transform& hands = Create("hands").transform();
  // The new flight replaces the one into the pile, so the hiding tied to that landing must not run
  // in the 40 frames that follow.
  out->MoveTo(hands, ItemMoveOption::Default);
  Step(40);
  EXPECT_TRUE(second.gameObject().activeSelf());
  EXPECT_EQ(second.Transform().parent(), &hands);
}

TEST_F(GridItemContainerTest, ADestroyedContainerLeavesItsIncomingItemsAlone) {
  auto& grid = MakeGrid(Vector3(1.0f), {2, 2}, 4, 4);
  Item& item = MakeKind(ItemType::Grass);
  // The reference turns false if the item is destroyed, which shows whether the container took it
  // along.
  const Ref<Item> ref(item);
  grid.AddItem(&item);
  Step(5);
  platform::Destroy(grid.gameObject());
  Step(40);
  ASSERT_TRUE(ref);
  EXPECT_EQ(item.Transform().parent(), nullptr);
}

TEST_F(GridItemContainerTest, RefillingAPileAllocatesNothingOnceItHasBeenFull) {
  auto& grid = MakeGrid(Vector3(1.0f, 0.5f, 1.0f), {2, 2}, 4, 6);
  platform::Transform& hands = Create("hands").transform();
  std::vector<Item*> items;
  for (int i = 0; i < 6; ++i) items.push_back(&MakeKind(ItemType::Grass, Vector3(0.0f, 0.0f, -5.0f)));
  const auto round = [&] {
    for (Item* item : items) grid.AddItem(item);
    Step(40);
    Item* out = nullptr;
    while (grid.RemoveItem(out)) out->MoveTo(hands, ItemMoveOption::Default);
    Step(40);
  };
  round();
  // The first round lets buffers grow to their full size, so the counter starts after it and sees
  // the second round alone.
  testing_support::AllocationCounter counter;
  round();
  EXPECT_EQ(counter.Count(), 0u) << "shown and hidden landings alike";
  // The landings still do their work: the last two land hidden on the top layer.
  for (Item* item : items) grid.AddItem(item);
  Step(40);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(items[static_cast<size_t>(i)]->Transform().parent(), &grid.Transform()) << i;
    EXPECT_EQ(items[static_cast<size_t>(i)]->gameObject().activeSelf(), i < 4) << i;
  }
}

}  // namespace
