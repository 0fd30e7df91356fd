// The cash machine in the savanna through the real session: the free lump
// at its level, the paid offer's countdown on game time, standing on it,
// and a failed advert.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "data/GameplayData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Connectivity.h"
#include "platform/services/AdStandInSettings.h"
#include "platform/services/DesktopAdNetwork.h"
#include "platform/ui/Text.h"
#include "player/ATMRegion.h"
#include "player/ActionInteractRegion.h"
#include "player/PlayerController.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"
#include "ui/NotificationIcon.h"
#include "ui/PlayScreen.h"

namespace {

using testing_support::SaveBuilder;
using State = ATMRegion::OfferState;

// The helpers look the machine up again at each call and dereference it unchecked, so they can be
// used only after LaunchZone() has succeeded.
class ATMRegionTest : public testing_support::ZoneFixture {
 protected:
  ATMRegion& Atm() const { return *Find("ATM")->GetComponent<ATMRegion>(); }
  // The spot to walk to is the interact region's position, not that of the machine itself.
  platform::Vector3 AtmFloor() const { return Atm().actionInteractRegion->transform().position(); }
  int Money() const { return Hub()->Data().Money(); }
  // Returns a copy, so a countdown read earlier stays as it was when the label changes.
  std::string Countdown() const { return std::string(Atm().offerCountdownTimerText->text()); }
  // A point clear of the machine and of every other region around it.
  platform::Vector3 Aside() const { return AtmFloor() + platform::Vector3{0.0f, 0.0f, 4.5f}; }
};

TEST_F(ATMRegionTest, ReachingItsLevelOffersAFreeTutorialLumpThatNeverRunsOutAndPaysItThroughTheKeeper) {
  SaveBuilder save;
  // One level below the machine's, so the test can watch it open. The empty purse keeps the later
  // sums simple.
  save.ProgressLevel(2).Enclosure(1100, 1).Money(0).Store();
  ASSERT_TRUE(LaunchZone(save));
  ASSERT_EQ(Atm().UnlockInfo().RequiredProgressLevel, 3) << "the savanna's machine opens at level 3";
  Step(1);
  EXPECT_EQ(Atm().State(), State::Hidden);
  EXPECT_FALSE(Atm().progressUnlockRoot->activeSelf());

  // Raises the level in the running session. The machine has to notice within one frame, without a
  // new load.
  Hub()->Data().UpdateUnlockProgress(3);
  Step(1);
  ASSERT_EQ(Atm().State(), State::FreeOffer);
  EXPECT_EQ(Atm().MoneyAmount(), 100) << "the tutorial's lump";
  EXPECT_TRUE(Atm().freeText->activeSelf());
  EXPECT_FALSE(Atm().adsIcon->activeSelf());
  EXPECT_EQ(std::string(Atm().moneyAmountText->text()), "+100");
  EXPECT_TRUE(PlayScreen::Instance()->NotificationIconOf()->IsHidden()) << "the welcome lump has no screen icon";

  // Longer than the one minute a paid offer lasts, so an offer with a clock would be gone by now.
  Stand(90.0f);
  EXPECT_EQ(Atm().State(), State::FreeOffer) << "a free offer never expires";

  int claimed = 0;
  // The handler writes to a local variable, so the subscription is disposed before the test ends.
  auto claims = Atm().MoneyClaimedObservable().Subscribe([&](int amount) { claimed += amount; });
  ASSERT_TRUE(WalkTo(AtmFloor(), 20.0f, 0.4f));
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return Atm().State() == State::Claiming; })) << "the hold claims it";
  // Read once the claim has begun, to show that the claim alone pays nothing yet.
  const int before = Money();
  // Thrown after 0.5 s, picked up 1.4 s later, credited 0.6 s after that.
  Step(static_cast<int>(60 * 2.2f));
  EXPECT_EQ(Money(), before) << "not before the banknotes reach the keeper";
  ASSERT_TRUE(StepUntil(60, [&] { return Money() == before + 100; }));
  EXPECT_EQ(claimed, 100);
  EXPECT_EQ(Atm().State(), State::Waiting);
  claims.Dispose();
}

TEST_F(ATMRegionTest, ALaterLoadStartsWithAPaidOfferWhoseCountdownHoldsWhileTheKeeperStandsOnIt) {
  SaveBuilder save;
  // Far above the machine's level 3, so the free tutorial offer no longer applies. The two
  // enclosures set the size of the paid one.
  save.ProgressLevel(12).TutorialFinished().Enclosure(1100, 2).Enclosure(1101, 1).Store();
  ASSERT_TRUE(LaunchZone(save));
  Step(1);
  ASSERT_EQ(Atm().State(), State::Waiting) << "never free above the machine's level";
  ASSERT_TRUE(StepUntil(60 * 12, [&] { return Atm().State() == State::PaidOffer; }));
  // The lion's weight 1 and the cheetah's 1.1: 2.1 × 200 + 300, times the savanna's 1.
  EXPECT_EQ(Atm().MoneyAmount(), 720);
  EXPECT_EQ(Countdown(), "01:00");
  EXPECT_TRUE(Atm().adsIcon->activeSelf());
  EXPECT_FALSE(Atm().freeText->activeSelf());
  NotificationIcon* icon = PlayScreen::Instance()->NotificationIconOf();
  EXPECT_FALSE(icon->IsHidden());
  EXPECT_EQ(icon->RewardAmount(), 720);
  EXPECT_FALSE(icon->IsFree());

  Step(60 * 5);
  EXPECT_NEAR(Atm().RemainingOfferTime(), 55.0f, 0.1f);
  EXPECT_EQ(Countdown(), "00:55");

  // Standing on it holds the clock; the adverts are off, so the hold claims
  // at once: this time the keeper steps on and off before the ring fills.
  Atm().actionInteractRegion->SetFillTime(60.0f);
  ASSERT_TRUE(WalkTo(AtmFloor(), 20.0f, 0.4f));
  ASSERT_TRUE(Atm().actionInteractRegion->IsInteracting());
  // Read only once the region reports the keeper, because the clock still runs during the walk.
  const float held = Atm().RemainingOfferTime();
  Stand(8.0f);
  EXPECT_FLOAT_EQ(Atm().RemainingOfferTime(), held) << "the countdown stands still under the keeper";
  ASSERT_TRUE(WalkTo(Aside(), 20.0f, 0.4f));
  // Read again after stepping off, since the way out takes some time as well. The next check
  // compares with this value and not with the one held.
  const float resumed = Atm().RemainingOfferTime();
  Stand(4.0f);
  EXPECT_NEAR(Atm().RemainingOfferTime(), resumed - 4.0f, 0.1f) << "and runs again once it is left";

  // Left alone, it runs out and comes back ten seconds later.
  ASSERT_TRUE(StepUntil(60 * 60, [&] { return Atm().State() == State::Waiting; }));
  EXPECT_TRUE(icon->IsHidden()) << "the screen icon goes with the offer";
  EXPECT_FALSE(Atm().actionInteractRegion->gameObject().activeSelf());
  // StepUntil stops at the first step that shows the wait, so this is the moment of expiry to
  // within one step. At 1/60 s that fits the tolerance of 0.05 s below.
  const float expiredAt = platform::Time::time();
  ASSERT_TRUE(StepUntil(60 * 11, [&] { return Atm().State() == State::PaidOffer; }));
  EXPECT_NEAR(platform::Time::time() - expiredAt, 10.0f, 0.05f) << "offered again after the show delay";
  EXPECT_EQ(Countdown(), "01:00");
}

TEST_F(ATMRegionTest, APaidClaimWhoseAdvertFailsOffersTheMoneyAgainAndPaysNothing) {
  SaveBuilder save;
  save.ProgressLevel(12).TutorialFinished().Enclosure(1100, 2).Store();
  ASSERT_TRUE(LaunchZone(save));
  // Adverts on, but nothing ever fills.
  GameManager::SetEnableAds(true);
  platform::AdStandInSettings settings;
  settings.latencySeconds = 0.5f;
  // With a fill rate of 0 each request fails, and it does so after the latency of half a second.
  settings.fillRate = 0.0f;
  engine->GetModule<platform::AdNetwork>().SetBackend(std::make_unique<platform::DesktopAdNetwork>(*engine, settings));
  ASSERT_TRUE(StepUntil(60 * 12, [&] { return Atm().State() == State::PaidOffer; }));
  const int amount = Atm().MoneyAmount();
  const int before = Money();
  // Counts finished holds. The machine's state alone would not show that a claim was tried,
  // because it is a paid offer both before and after.
  int holds = 0;
  auto counted = Atm().PlayerTriggerObservable().Subscribe([&] { ++holds; });
  ASSERT_TRUE(WalkTo(AtmFloor(), 20.0f, 0.4f));
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return holds == 1; })) << "the hold tries to claim";
  // 30 steps are half a second, the latency set above, so the failure has arrived by now.
  Step(30);
  EXPECT_EQ(Atm().State(), State::PaidOffer) << "offered again, not left dark";
  // The clock ran during the walk, so a full minute shows that the offer was made anew and did not
  // just carry on.
  EXPECT_EQ(Countdown(), "01:00");
  EXPECT_EQ(Atm().MoneyAmount(), amount);
  EXPECT_TRUE(Atm().actionInteractRegion->gameObject().activeSelf());
  // Longer than the 2.5 s a successful claim needs to pay, so money on its way would have arrived.
  Stand(3.0f);
  EXPECT_EQ(Money(), before);
  counted.Dispose();
  // The switch is static and outlives this test, so it is set back for the ones that follow.
  GameManager::SetEnableAds(false);
}

TEST_F(ATMRegionTest, TappingTheScreenIconPaysTheOfferThroughTheAnnouncementAndStartsTheCycleAgain) {
  SaveBuilder save;
  save.ProgressLevel(12).TutorialFinished().Enclosure(1100, 2).Store();
  ASSERT_TRUE(LaunchZone(save));
  ASSERT_TRUE(StepUntil(60 * 12, [&] { return Atm().State() == State::PaidOffer; }));
  const int amount = Atm().MoneyAmount();
  // 1 × 200 + 300, with only the lion's enclosure in the save.
  ASSERT_EQ(amount, 500) << "the lion's weight 1: 200 + 300";
  NotificationIcon* icon = PlayScreen::Instance()->NotificationIconOf();
  ASSERT_FALSE(icon->IsHidden());
  const int before = Money();
  int claimed = 0;
  auto claims = Atm().MoneyClaimedObservable().Subscribe([&](int paid) { claimed += paid; });
  icon->OnNotificationButtonClicked();  // adverts are off: the reward comes at once
  EXPECT_TRUE(icon->IsHidden());
  EXPECT_EQ(Atm().State(), State::Waiting) << "the machine starts its wait again";
  // The claim is reported at once with the full amount, while the purse fills only as the coins
  // arrive. The two are therefore checked separately.
  EXPECT_EQ(claimed, amount);
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return Money() == before + amount; })) << "the coins credit it as they arrive";
  // Waits on after the sum is reached, because a second payment would show only later.
  Stand(2.0f);
  EXPECT_EQ(Money(), before + amount) << "once";
  claims.Dispose();
}

// One row of the table below: a lump, the zone's multiplier and the number of banknotes expected
// for them.
struct BanknoteCase {
  int amount;
  int multiplier;
  int banknotes;
};

class ATMBanknoteCountTest : public testing::TestWithParam<BanknoteCase> {};

// Small lumps get extra notes on top of a floor of 8, by the ratio ln(10 × multiplier) /
// ln(amount). For 2 with multiplier 1 that is 3.3, which adds 3 and gives 11. The ratio falls as
// the amount grows, so 5 gets only 9.
TEST_P(ATMBanknoteCountTest, GrowsForSmallLumpsAndStaysWithinItsFloorAndCap) {
  EXPECT_EQ(ATMRegion::BanknoteCount(GetParam().amount, GetParam().multiplier), GetParam().banknotes);
}

// Besides ordinary values, the table holds the edges: amounts 0 and 1, where the logarithm is of
// no use as a divisor, the step from 10 to 11 where the extra notes end, the cap of 16, and a
// multiplier of 0.
INSTANTIATE_TEST_SUITE_P(Amounts, ATMBanknoteCountTest,
                         testing::Values(BanknoteCase{0, 1, 8},     // nothing to divide by
                                         BanknoteCase{1, 1, 8},     // ln 1 = 0
                                         BanknoteCase{2, 1, 11},    // ln 10 / ln 2 = 3.3
                                         BanknoteCase{5, 1, 9},     // 1.43
                                         BanknoteCase{10, 1, 9},    // exactly 1
                                         BanknoteCase{11, 1, 8},    // above 10 × the multiplier
                                         BanknoteCase{900, 1, 8},   //
                                         BanknoteCase{2, 4, 13},    // ln 40 / ln 2 = 5.3
                                         BanknoteCase{2, 100, 16},  // 9.97 more, held at the cap
                                         BanknoteCase{2, 0, 11}));  // a zone without a multiplier counts as 1

}  // namespace
