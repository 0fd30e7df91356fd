// The checkout pile of every zone holds the largest payment its visitors can
// make late in the game: the visitor kind that pays most, having seen the
// zone's dearest enclosures with every animal bought, while the income boost
// runs. A pile that is too small loses the rest of the payment for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "agents/visitor/VisitorController.h"
#include "core/GameplayManager.h"
#include "core/ICheckoutSite.h"
#include "data/GameplayConfig.h"
#include "data/ZoneConfig.h"
#include "items/ItemContainer.h"
#include "player/PlayerController.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

// The visit fee of each of the zone's enclosures once all its animals are bought.
std::vector<float> CheckoutPileFullFees(const GameplayConfig& config, const ZoneConfig& zone) {
  std::vector<float> fees;
  for (const UniqueGuidRef& id : zone.ZooSiteIDs) {
    const ZooSiteConfig* pen = config.Site.GetZooSiteConfig(id.Value.Value());
    if (pen == nullptr) continue;
    const auto& byCount = pen->AnimalCountRewardMultiplier;
    float multiplier = 1.0f;
    if (!byCount.empty() && pen->MaxAnimalCount > 0)
      multiplier = byCount[static_cast<size_t>(std::min(pen->MaxAnimalCount, static_cast<int>(byCount.size())) - 1)];
    fees.push_back(pen->VisitRewardMultiplier * multiplier);
  }
  std::sort(fees.begin(), fees.end(), std::greater<float>());
  return fees;
}

int CheckoutPileLargestPayment(const GameplayConfig& config, const ZoneConfig& zone) {
  const std::vector<float> fees = CheckoutPileFullFees(config, zone);
  int largest = 0;
  for (const VisitorConfig& visitor : config.Visitor.visitorConfigs) {
    const size_t visits = std::min(fees.size(), static_cast<size_t>(std::max(0, visitor.ZooSiteVisitCountMinMax.y)));
    float fee = 0.0f;
    for (size_t i = 0; i < visits; ++i) fee += fees[i];
    largest = std::max(largest, Tamberlin::Visitor::VisitorController::CalculateCheckoutMoney(
                                    visitor.ProfitMultiplier, fee, config.Visitor.BaseTicketPrice, true,
                                    config.Buff.IncomeMultiplier, zone.IncomeMultipler));
  }
  return largest;
}

class CheckoutPileSizeTest : public testing_support::ZoneFixture {};

TEST_F(CheckoutPileSizeTest, TheLargestLatePaymentOfEveryZoneLandsWholeOnItsPile) {
  for (int zone = 0; zone < 3; ++zone) {
    if (zone > 0) RestartEngine();
    testing_support::SaveBuilder save;
    save.InZone(zone).ProgressLevel(20 * zone + 10).TutorialFinished();
    for (int z = 0; z <= zone; ++z) save.UnlockZone(z);
    ASSERT_TRUE(LaunchZone(save)) << "zone " << zone;
    const GameplayConfig& config = Hub()->Config();
    ASSERT_LT(static_cast<size_t>(zone), config.ZoneConfigs.size());
    const int payment = CheckoutPileLargestPayment(config, config.ZoneConfigs[static_cast<size_t>(zone)]);
    ASSERT_GT(payment, 0) << "zone " << zone << " has enclosures that visitors pay for";

    ICheckoutSite* checkout = Hub()->CheckoutSite();
    ASSERT_NE(checkout, nullptr);
    ItemContainer* pile = checkout->MoneyItemContainer();
    ASSERT_NE(pile, nullptr);
    // Swept first, so the pile is empty as after a keeper's visit.
    checkout->CollectMoney(PlayerController::Current()->Transform());
    ASSERT_EQ(pile->Count(), 0);
    const int before = Hub()->Data().Money();

    // Paid and swept in one frame, so no visitor of the zone adds to it.
    checkout->AddMoney(payment);
    EXPECT_FALSE(pile->IsFull()) << "zone " << zone << ": a payment of " << payment << " fills the pile of "
                                 << pile->Capacity() << " bundles";
    checkout->CollectMoney(PlayerController::Current()->Transform());
    EXPECT_EQ(Hub()->Data().Money() - before, payment)
        << "zone " << zone << ": the pile of " << pile->Capacity() << " bundles lost part of a payment of "
        << payment;
    Advance(1.0f);
  }
}

}  // namespace
