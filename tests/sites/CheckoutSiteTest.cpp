/*
 * Follows money through a checkout: AddMoney splits a payment into MoneyItem bundles on a pile,
 * and CollectMoney empties the pile into the hub's balance. The zone's unit limits the size of a
 * bundle and the pile's capacity limits their number, so a payment can be lost in part or
 * entirely. Both limits are set by MakeCheckout, which every payment test goes through.
 */
#include "sites/CheckoutSite.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/GameplayManager.h"
#include "items/MoneyItem.h"
#include "items/MoneyItemContainer.h"
#include "support/SiteScene.h"

using platform::Vector3;

namespace {

class CheckoutSiteTest : public testing_support::SiteScene {
 protected:
  // A checkout whose bundles hold at most `perBundle` and whose pile holds `capacity` bundles.
  CheckoutSite& MakeCheckout(int perBundle, int capacity) {
    // Set before the site is made, so the unit is in place however early the site reads it.
    config->ZoneConfigs[0].MoneyAmountPerUnitItem = perBundle;
    return MakeSite<CheckoutSite>("Checkout", [&](CheckoutSite& site) {
      auto& pile = Child(site, "Pile").AddComponent<MoneyItemContainer>();
      pile.SetLayout(Vector3(0.5f, 0.15f, 0.3f), {3, 3}, 30);
      pile.SetCapacity(capacity, false);
      site.moneyItemContainer = &pile;
      site.checkoutPoint = &Child(site, "Point", Vector3(0.0f, 0.0f, -2.0f)).transform();
    });
  }
  // Takes the bundles off the pile and gives their amounts in the order they were laid.
  static std::vector<int> TakeBundles(CheckoutSite& site) {
    // RemoveItem gives the last bundle laid first, so each amount is inserted at the front. A
    // payment of 25 laid as 10, 10, 5 comes off as 5, 10, 10 and is returned as 10, 10, 5. The
    // pile is empty afterwards.
    std::vector<int> amounts;
    Item* item = nullptr;
    while (site.MoneyItemContainer()->RemoveItem(item)) {
      amounts.insert(amounts.begin(), dynamic_cast<MoneyItem*>(item)->HoldingAmount);
      item->DestroyItem(false);
    }
    return amounts;
  }
  int Money() { return Hub().Data().Money(); }
};

TEST_F(CheckoutSiteTest, IsOpenFromTheStartAndBecomesTheHubsCheckout) {
  CheckoutSite& site = MakeCheckout(10, 20);
  EXPECT_TRUE(site.IsRegistered());
  EXPECT_EQ(Hub().CheckoutSite(), &site);
  EXPECT_EQ(site.MoneyItemContainer()->Type(), ContainerType::Source);
  EXPECT_EQ(site.MoneyItemContainer()->ItemType(), ItemType::Money);
}

TEST_F(CheckoutSiteTest, APaymentIsLaidOutInBundlesOfAtMostTheZonesUnit) {
  struct Case {
    int perBundle, capacity, amount;
    std::vector<int> bundles;
  };
  const Case cases[] = {
      {10, 20, 25, {10, 10, 5}},  // the unit, then the rest
      {10, 20, 0, {}},            // nothing paid, nothing laid out
      {10, 20, -5, {}},
      {1, 20, 3, {1, 1, 1}},
      {10, 2, 25, {10, 10}},  // the pile fills midway: only the rest is lost
  };
  // StartOver closes each case, so the next checkout does not meet the previous one in the scene.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.amount << " in bundles of " << c.perBundle);
    CheckoutSite& site = MakeCheckout(c.perBundle, c.capacity);
    site.AddMoney(c.amount, Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(TakeBundles(site), c.bundles);
    StartOver();
  }
}

// The first 20 fills both places with bundles of 10. The next 30 finds no room, and the bundles
// already there do not grow to take it.
TEST_F(CheckoutSiteTest, APaymentIntoAFullPileIsLostEntirely) {
  CheckoutSite& site = MakeCheckout(10, 2);
  site.AddMoney(20);
  ASSERT_EQ(site.MoneyItemContainer()->Count(), 2);
  site.AddMoney(30);
  EXPECT_EQ(TakeBundles(site), (std::vector<int>{10, 10}));
}

TEST_F(CheckoutSiteTest, CollectingCreditsThePileInOneStepBeforeTheBundlesLand) {
  CheckoutSite& site = MakeCheckout(10, 20);
  site.AddMoney(25);
  Advance(1.0f);
  platform::GameObject& collector = Create("Cashier");
  const int before = Money();
  site.CollectMoney(collector.transform());
  // No time passes between collecting and this check, so the credit cannot depend on the bundles
  // reaching the collector.
  EXPECT_EQ(Money(), before + 25);
  EXPECT_EQ(site.MoneyItemContainer()->Count(), 0);
  site.CollectMoney(collector.transform());
  EXPECT_EQ(Money(), before + 25) << "an empty pile adds nothing";
}

TEST_F(CheckoutSiteTest, TheIncomeBoostMarkIsHiddenUntilShown) {
  CheckoutSite* checkout = nullptr;
  platform::GameObject* fx = nullptr;
  // The mark must be a child of the site and wired up inside the callback, so its pointer is
  // carried out through a captured variable.
  checkout = &MakeSite<CheckoutSite>("Checkout", [&](CheckoutSite& site) {
    fx = &Child(site, "FX");
    site.xIncomeFX = fx;
  });
  EXPECT_FALSE(fx->activeSelf());
  checkout->ToggleXIncomeFX(true);
  EXPECT_TRUE(fx->activeSelf());
}

}  // namespace
