/*
 * A grid that counts every unit but keeps a game object for just one unit per ratio is filled and
 * emptied here. Units are removed in reverse order, and a removal can succeed without handing out
 * an object. The fixture builds the grid with its layout, ratio and capacity, and the tests
 * compare its counts with the objects that remain.
 */
#include "items/CompactGridItemContainer.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/ItemScene.h"

using platform::Ref;
using platform::Vector3;
using State = ItemContainer::ContainerState;
using testing_support::MakeContainer;
using testing_support::MakeKind;

namespace {

class CompactGridItemContainerTest : public testing_support::ItemScene {
 protected:
  CompactGridItemContainer& MakeCompact(int ratio, int capacity) {
    auto& grid = MakeContainer<CompactGridItemContainer>();
    grid.SetLayout(Vector3(0.5f), {2, 2}, 8);
    grid.SetVisualItemRatio(ratio);
    grid.Initialize(ContainerType::Source, ItemType::Fish, capacity);
    return grid;
  }
};

TEST_F(CompactGridItemContainerTest, CountsEveryUnitButKeepsOneObjectPerRatio) {
  auto& grid = MakeCompact(3, 5);
  // A Ref turns false when its item is destroyed, so it can be asked after the surplus objects are
  // gone, which a plain pointer could not.
  std::vector<Ref<Item>> added;
  for (int i = 0; i < 5; ++i) {
    Item& item = MakeKind(ItemType::Fish);
    added.emplace_back(item);
    ASSERT_TRUE(grid.AddItem(&item));
  }
  EXPECT_EQ(grid.Count(), 5);
  EXPECT_EQ(grid.State(), State::Full);
  // The capacity limits units, not objects: the sixth unit is refused although only two of the
  // five keep an object.
  EXPECT_FALSE(grid.AddItem(&MakeKind(ItemType::Fish)));
  Step(31);  // the counted-only units vanish over half a second
  std::vector<bool> alive;
  for (const auto& ref : added) alive.push_back(static_cast<bool>(ref));
  // With ratio 3 the units at indexes 0 and 3 start a new group and keep their objects.
  EXPECT_EQ(alive, (std::vector<bool>{true, false, false, true, false}));
  EXPECT_EQ(grid.VisualItemCount(), 2);
}

TEST_F(CompactGridItemContainerTest, RemovalHandsOutObjectsOnlyForVisualUnits) {
  auto& grid = MakeCompact(3, 10);
  Item& first = MakeKind(ItemType::Fish);
  grid.AddItem(&first);
  grid.AddItem(&MakeKind(ItemType::Fish));
  grid.AddItem(&MakeKind(ItemType::Fish));
  Item& fourth = MakeKind(ItemType::Fish);
  grid.AddItem(&fourth);
  // The output starts at a real item, so a null afterwards proves that RemoveItem cleared it.
  // Going back from four units, index 3 has an object, 2 and 1 are only counted, and 0 has one
  // again.
  Item& untouched = MakeKind(ItemType::Fish);
  const Item* expected[] = {&fourth, nullptr, nullptr, &first};
  for (const Item* want : expected) {
    Item* out = &untouched;
    ASSERT_TRUE(grid.RemoveItem(out));
    EXPECT_EQ(out, want);
  }
  Item* out = nullptr;
  EXPECT_FALSE(grid.RemoveItem(out));
  EXPECT_EQ(grid.Count(), 0);
}

TEST_F(CompactGridItemContainerTest, AcceptsAVisualItemOncePerRatio) {
  auto& grid = MakeCompact(2, 10);
  std::vector<bool> accepts;
  for (int i = 0; i < 5; ++i) {
    // The question concerns the next unit, so it comes before AddItem: at counts 0, 2 and 4 a new
    // pair begins.
    accepts.push_back(grid.AcceptVisualItem());
    grid.AddItem(&MakeKind(ItemType::Fish));
  }
  EXPECT_EQ(accepts, (std::vector<bool>{true, false, true, false, true}));
}

TEST_F(CompactGridItemContainerTest, ARatioBelowOneKeepsEveryItem) {
  auto& grid = MakeCompact(0, 4);
  EXPECT_EQ(grid.VisualItemRatio(), 1);
  for (int i = 0; i < 4; ++i) grid.AddItem(&MakeKind(ItemType::Fish));
  EXPECT_EQ(grid.VisualItemCount(), 4);
}

}  // namespace
