/*
 * Upgrade tables, upgrade states and purchase infos are built in memory and checked against each
 * other. A table lists a value and a price per level, and a state holds the current level and the
 * price of the next one. A purchase info is given both and answers for an amount of money. The
 * tests move the state with TryUgrade or by hand and ask the same info again, so its answers have
 * to follow the live state.
 */
#include <gtest/gtest.h>

#include "data/PurchaseInfo.h"
#include "data/UpgradeStateExtensions.h"

using Tamberlin::Data::UpgradeState;
using Tamberlin::Data::UpgradeStateExtensions;
using namespace Tamberlin::Data::Purchase;

namespace {

// A pair's price is what reaching that level costs, so the first pair's price is not charged: with
// {1, 0}, {2, 10} level 0 has value 1 and going to level 1 costs 10.
std::shared_ptr<IntUpgradeConfig> SharedIntTable(std::vector<std::pair<int, int>> valuesAndPrices) {
  auto table = std::make_shared<IntUpgradeConfig>();
  for (auto [value, price] : valuesAndPrices) table->entries.push_back({value, price});
  return table;
}

}  // namespace

TEST(UpgradeState, ATableOfFiveLevelsUpFourTimes) {
  const auto table = SharedIntTable({{1, 0}, {2, 10}, {3, 20}, {4, 40}, {5, 80}});
  auto state = UpgradeStateExtensions::CreateDefaultFrom(*table);
  EXPECT_EQ(state->CurrentUpgradeLevel, 0);
  EXPECT_EQ(state->NextUpgradePrice, 10);
  // After each step the state holds the price of the level after the one just reached. Step 0
  // reaches level 1, so entry 2 gives 20; step 3 reaches level 4, the last one, and the price
  // becomes 0.
  const int expectedPrices[] = {20, 40, 80, 0};
  for (int step = 0; step < 4; ++step) {
    ASSERT_TRUE(UpgradeStateExtensions::TryUgrade(*state, *table)) << step;
    EXPECT_EQ(state->CurrentUpgradeLevel, step + 1);
    EXPECT_EQ(state->NextUpgradePrice, expectedPrices[step]);
  }
  // A refused upgrade must leave the level alone, because the level indexes the table: 4 is the
  // last valid index of five entries.
  EXPECT_FALSE(UpgradeStateExtensions::TryUgrade(*state, *table));
  EXPECT_EQ(state->CurrentUpgradeLevel, 4);
  EXPECT_EQ(table->IntValueAtLevel(state->CurrentUpgradeLevel), 5);
}

TEST(UpgradeState, ATableOfOneLevelNeverUpgrades) {
  const auto table = SharedIntTable({{3, 99}});
  auto state = UpgradeStateExtensions::CreateDefaultFrom(*table);
  // The 99 belongs to the level already owned, so it must not show up as a next price.
  EXPECT_EQ(state->NextUpgradePrice, 0);
  EXPECT_FALSE(UpgradeStateExtensions::TryUgrade(*state, *table));
  EXPECT_EQ(state->CurrentUpgradeLevel, 0);
  EXPECT_EQ(UpgradeStateExtensions::CreateDefaultFrom(IntUpgradeConfig())->NextUpgradePrice, 0);
}

TEST(UpgradeState, ALevelBelowTheTableUpgradesFromTheFirstLevel) {
  const auto table = SharedIntTable({{1, 0}, {2, 10}, {3, 20}});
  // A level below zero counts as level 0 instead of being stepped up by one: -7 goes to 1, not to
  // -6, and the next price 20 is that of entry 2.
  for (const int saved : {-1, -7, -2147483647}) {
    SCOPED_TRACE(saved);
    UpgradeState state{saved, 10};
    ASSERT_TRUE(UpgradeStateExtensions::TryUgrade(state, *table));
    EXPECT_EQ(state.CurrentUpgradeLevel, 1);
    EXPECT_EQ(state.NextUpgradePrice, 20);
  }
  UpgradeState oneLevel{-3, 0};
  EXPECT_FALSE(UpgradeStateExtensions::TryUgrade(oneLevel, *SharedIntTable({{3, 99}})));
}

TEST(UpgradeConfig, ValuesConvertBetweenIntAndFloat) {
  FloatUpgradeConfig floats;
  // Conversion cuts toward zero, which the negative value shows: -2.9 becomes -2, where rounding
  // down would give -3.
  floats.entries = {{2.9f, 0}, {-2.9f, 5}, {0.5f, 7}};
  EXPECT_EQ(floats.IntValueAtLevel(0), 2);
  EXPECT_EQ(floats.IntValueAtLevel(1), -2);
  EXPECT_EQ(floats.IntValueAtLevel(2), 0);
  EXPECT_EQ(floats.FloatValueAtLevel(0), 2.9f);
  EXPECT_EQ(floats.PriceAtLevel(2), 7);
  const auto ints = SharedIntTable({{4, 0}});
  EXPECT_EQ(ints->FloatValueAtLevel(0), 4.0f);
  EXPECT_EQ(ints->GetMaxUpgradeLevelForZoneProgress(2), 2147483647);
}

TEST(PurchaseInfo, AnUpgradeIsPurchasableWithExactlyItsPrice) {
  const auto table = SharedIntTable({{1, 0}, {2, 50}});
  auto state = UpgradeStateExtensions::CreateDefaultFrom(*table);
  UpgradeItemPurchaseInfo info(table, state);
  EXPECT_TRUE(info.IsObservable());
  EXPECT_TRUE(info.IsPurchasable(50));
  EXPECT_FALSE(info.IsPurchasable(49));
  UpgradeStateExtensions::TryUgrade(*state, *table);
  EXPECT_FALSE(info.IsObservable());
}

TEST(PurchaseInfo, StaffHiresFollowTheHireCosts) {
  auto room = std::make_shared<StaffSiteConfig>();
  room->MaxStaffCount = 2;
  room->StaffHireCosts = {100, 300};
  auto state = std::make_shared<Tamberlin::Data::StaffSiteStateData>();
  StaffHireItemPurchaseInfo info(room, state);
  EXPECT_TRUE(info.IsPurchasable(100));
  // The number of staff already hired indexes the costs: with one hired the next costs 300, and
  // with two there is no entry left.
  state->StaffCount = 1;
  EXPECT_FALSE(info.IsPurchasable(299));
  EXPECT_TRUE(info.IsPurchasable(300));
  state->StaffCount = 2;
  EXPECT_FALSE(info.IsObservable());
  EXPECT_FALSE(info.IsPurchasable(1000000)) << "no cost beyond the table";
}

TEST(PurchaseInfo, GenericInfoAnswersFromItsFunctions) {
  GenericPurchaseInfo none;
  EXPECT_TRUE(none.IsObservable());
  EXPECT_FALSE(none.IsPurchasable(1000));
  GenericPurchaseInfo some;
  some.ObservableFunc = [] { return false; };
  some.PurchasableFunc = [](int money) { return money > 5; };
  EXPECT_FALSE(some.IsObservable());
  EXPECT_TRUE(some.IsPurchasable(6));
}

TEST(PurchaseInfo, AGroupDropsFinishedMembersForGood) {
  const auto table = SharedIntTable({{1, 0}, {2, 50}});
  auto a = UpgradeStateExtensions::CreateDefaultFrom(*table);
  auto b = UpgradeStateExtensions::CreateDefaultFrom(*table);
  PurchaseInfoGroup group(
      {std::make_shared<UpgradeItemPurchaseInfo>(table, a), std::make_shared<UpgradeItemPurchaseInfo>(table, b)});
  EXPECT_TRUE(group.IsPurchasable(50));
  UpgradeStateExtensions::TryUgrade(*a, *table);
  // This call also removes the finished member, so Count is read after it; b still costs 50 and
  // keeps the group purchasable.
  EXPECT_TRUE(group.IsPurchasable(50));
  EXPECT_EQ(group.Count(), 1u);
  UpgradeStateExtensions::TryUgrade(*b, *table);
  EXPECT_TRUE(group.IsObservable()) << "pruned only by the next IsPurchasable";
  EXPECT_FALSE(group.IsPurchasable(1000));
  EXPECT_FALSE(group.IsObservable());
  // A member that finishes and starts again (a reloaded state) stays dropped.
  a->CurrentUpgradeLevel = 0;
  EXPECT_FALSE(group.IsPurchasable(1000));
}
