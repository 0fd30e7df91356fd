/*
 * Checks the money pile, which accepts MoneyItem bundles, hands them back last in first out and
 * arranges them in a grid. The fixture gives it a larger capacity than the layout shows, so the
 * tests can tell counted bundles from visible ones.
 */
#include "items/MoneyItemContainer.h"

#include <gtest/gtest.h>

#include "items/MoneyItem.h"
#include "support/ItemScene.h"

using platform::Vector3;
using testing_support::MakeContainer;
using testing_support::MakeItem;
using testing_support::MakeKind;

namespace {

class MoneyItemContainerTest : public testing_support::ItemScene {
 protected:
  void SetUp() override {
    pile = &MakeContainer<MoneyItemContainer>();
    // The layout shows 8 bundles while the capacity is 10, which leaves room for two that are held
    // but hidden.
    pile->SetLayout(Vector3(0.6f, 0.15f, 0.35f), {2, 2}, 8);
    pile->Initialize(ContainerType::Source, ItemType::Money, 10);
  }
  MoneyItemContainer* pile = nullptr;
};

TEST_F(MoneyItemContainerTest, TakesOnlyBundles) {
  // The kind is Money but the object is not a MoneyItem, so it is the class that gets it refused.
  EXPECT_FALSE(pile->AddItem(&MakeKind(ItemType::Money)));
  EXPECT_EQ(pile->Count(), 0);
}

TEST_F(MoneyItemContainerTest, GivesBundlesBackLastFirstWithTheirAmounts) {
  for (int amount : {5, 7, 9}) {
    auto& bundle = MakeItem<MoneyItem>();
    bundle.HoldingAmount = amount;
    ASSERT_TRUE(pile->AddItem(&bundle));
  }
  Step(30);
  int total = 0;
  std::vector<int> order;
  Item* out = nullptr;
  // Ends when the empty pile returns false. The amounts come out as 9, 7, 5, and their sum of 21
  // shows that no bundle was lost or changed.
  while (pile->RemoveItem(out)) {
    auto* bundle = dynamic_cast<MoneyItem*>(out);
    ASSERT_NE(bundle, nullptr);
    order.push_back(bundle->HoldingAmount);
    total += bundle->HoldingAmount;
  }
  EXPECT_EQ(order, (std::vector<int>{9, 7, 5}));
  EXPECT_EQ(total, 21);
}

TEST_F(MoneyItemContainerTest, PilesLikeAGrid) {
  std::vector<MoneyItem*> bundles;
  for (int i = 0; i < 10; ++i) {
    bundles.push_back(&MakeItem<MoneyItem>());
    pile->AddItem(bundles.back());
  }
  Step(30);
  EXPECT_NEAR(glm::distance(bundles[5]->Transform().position(), pile->GetPositionAtIndex(5)), 0.0f, 1e-4f);
  // Index 8 is the ninth bundle, the first beyond the visible 8, so it is switched off while index
  // 7 still shows.
  EXPECT_FALSE(bundles[8]->gameObject().activeSelf());
  EXPECT_TRUE(bundles[7]->gameObject().activeSelf());
}

}  // namespace
