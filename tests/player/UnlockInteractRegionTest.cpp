/*
 * Runs the pay-to-unlock region frame by frame and checks its money, timing, price stream and
 * effects. In the usual path Make spawns a region with the chest as money origin, a PriceLog
 * subscribes to its prices, and StandUntilDone enters, waits out the hold and steps until the
 * region completes or stops paying. The wallet and zone configuration live in the fixture's hub
 * and are shared by the regions of a test, so expected balances add up over purchases. When a log
 * subscribes matters: after Initialize it starts with the first payment, before Initialize it also
 * hears the starting price.
 */
#include "player/UnlockInteractRegion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "items/MoneyItem.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/rx/Disposable.h"
#include "platform/ui/Text.h"
#include "player/RegionBurstEffect.h"
#include "support/RegionFixture.h"

using platform::Vector3;
using platform::rx::Disposable;

namespace {

// The owner's view of a region: every remaining price with the time it came,
// and the completion.
struct PriceLog {
  // The callbacks capture `this`, so a log has to stay where it was built while the subscription
  // lives.
  explicit PriceLog(const UnlockInteractRegion& region)
      : subscription(region.PriceObservable().Subscribe(
            [this](int price) {
              prices.push_back(price);
              times.push_back(platform::Time::time());
            },
            [this] { ++completions; })) {}

  // The amounts paid, step by step, starting from `price`.
  std::vector<int> Amounts(int price) const {
    // `price` serves as the running remainder: starting from 100, the prices 96, 92 and 87 give 4,
    // 4 and 5.
    std::vector<int> amounts;
    for (int remaining : prices) {
      amounts.push_back(price - remaining);
      price = remaining;
    }
    return amounts;
  }

  std::vector<int> prices;
  std::vector<float> times;
  int completions = 0;
  // Declared last because members are built in order: the lists and the counter exist before a
  // callback can touch them, and the subscription is the first to be destroyed.
  Disposable subscription;
};

// {amount, repeat} runs, spelled out.
std::vector<int> Runs(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<int> out;
  // The runs {4, 2}, {5, 1} become 4, 4, 5.
  for (auto [amount, count] : runs) out.insert(out.end(), static_cast<size_t>(count), amount);
  return out;
}

class UnlockInteractRegionTest : public testing_support::RegionFixture {
 protected:
  UnlockInteractRegionTest() { chest.transform().SetPosition(Vector3(0.0f, 1.0f, -3.0f)); }

  UnlockInteractRegion& Make(int price, const Vector3& at = Vector3(0.0f)) {
    auto& region = Spawn<UnlockInteractRegion>("UnlockRegion", at);
    region.SetMoneyOrigin(&chest.transform());
    region.Initialize(price);
    return region;
  }
  // Adds the difference to the current balance, which may be negative: going from 500 to 30 adds
  // -470.
  void SetWallet(int money) { hub.Data().AddMoney(money - hub.Data().Money()); }
  int Wallet() { return hub.Data().Money(); }
  void SetBaseline(int price) { hub.config->ZoneConfigs[static_cast<size_t>(hub.ZoneID())].BaselinePrice = price; }
  // Stands on the region until it completes or stalls.
  void StandUntilDone(UnlockInteractRegion& region, const PriceLog& log) {
    region.OnEnter();
    // The hold has to be over before the loop below starts, because the loop takes a region that
    // is not paying for a stalled one. The player is left standing on the region, so a caller that
    // wants to enter afresh must call OnExit first.
    Advance(region.EnterHoldTime());
    ASSERT_TRUE(StepUntil(60 * 10, [&] { return log.completions > 0 || !region.IsPaying(); }));
  }
  int ActiveBanknotes() const {
    int count = 0;
    // Notes that have landed are inactive, so this counts those still in flight.
    for (MoneyItem* note : platform::FindObjectsOfType<MoneyItem>()) count += note->gameObject().activeInHierarchy();
    return count;
  }

  platform::GameObject& chest = Create("Chest");
};

TEST_F(UnlockInteractRegionTest, PaysThePriceInAcceleratingSteps) {
  struct Case {
    int price;
    int baseline;
    std::vector<int> amounts;
  };
  std::vector<int> large;  // 41 steps rising from 198 to 295, then the remainder
  const Case cases[] = {
      {100, 1000, Runs({{4, 16}, {5, 7}, {1, 1}})},
      {5, 1000, Runs({{1, 5}})},
      {10000, 1000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    SetBaseline(c.baseline);
    SetWallet(1'000'000);
    UnlockInteractRegion& region = Make(c.price);
    PriceLog log(region);
    const float entered = platform::Time::time();
    StandUntilDone(region, log);

    EXPECT_EQ(log.completions, 1);
    EXPECT_EQ(region.PriceInMoney(), 0);
    EXPECT_EQ(Wallet(), 1'000'000 - c.price);
    const std::vector<int> amounts = log.Amounts(c.price);
    if (!c.amounts.empty()) {
      EXPECT_EQ(amounts, c.amounts);
    } else {
      // The 41 rising steps add up to 9979, which leaves 21 for the last. That remainder is
      // smaller than the steps before it, so the sorted check leaves it out.
      ASSERT_EQ(amounts.size(), 42u);
      EXPECT_EQ(amounts.front(), 198);
      EXPECT_EQ(amounts[40], 295);
      EXPECT_TRUE(std::is_sorted(amounts.begin(), amounts.end() - 1));
      EXPECT_EQ(amounts.back(), 21);
    }
    // Payment starts after the hold, then a step every 0.05 s.
    ASSERT_FALSE(log.times.empty());
    EXPECT_NEAR(log.times.front() - entered, region.EnterHoldTime(), 0.03f);
    // The tolerance is a little over one frame at 60 per second (about 0.0167 s), since a payment
    // can only fall on a frame.
    for (size_t i = 1; i < log.times.size(); ++i) EXPECT_NEAR(log.times[i] - log.times[i - 1], 0.05f, 0.018f) << i;
    region.Destroy();
    Step();
  }
}

TEST_F(UnlockInteractRegionTest, TheLabelShowsTheRemainingPriceInTheMoneyFormat) {
  SetWallet(1'000'000);
  UnlockInteractRegion& region = Make(12345);
  auto* label = region.transform().Find("Canvas/Content/Price")->gameObject().GetComponent<platform::ui::Text>();
  ASSERT_NE(label, nullptr);
  // 12345 is 12.345 thousand, shown rounded to two decimals.
  EXPECT_EQ(label->text(), "12.35K");
  PriceLog log(region);
  StandUntilDone(region, log);
  EXPECT_EQ(label->text(), "0");
}

TEST_F(UnlockInteractRegionTest, AnEmptyWalletStallsAndAReturnResumesWithAPlanForTheRest) {
  SetBaseline(1000);
  SetWallet(30);
  UnlockInteractRegion& region = Make(100);
  PriceLog log(region);
  int insufficient = 0;
  Disposable d = hub.Data().InsufficientMoneyObservable().Subscribe([&] { ++insufficient; });

  StandUntilDone(region, log);
  // Seven steps of 4 use up 28 of the 30, so the eighth is cut to the 2 that are left and 70
  // remains to be paid.
  EXPECT_EQ(log.Amounts(100), Runs({{4, 7}, {2, 1}})) << "steps shrink to what the wallet holds";
  EXPECT_EQ(log.prices.back(), 70) << "the owner hears the rest";
  EXPECT_EQ(Wallet(), 0);
  EXPECT_EQ(insufficient, 1);
  EXPECT_EQ(log.completions, 0);
  // Two seconds would be time for about 40 more steps if the region kept trying.
  Advance(2.0f);
  EXPECT_EQ(log.prices.size(), 8u) << "stalled while the player stays";

  hub.Data().AddMoney(500);
  region.OnExit();
  Advance(0.5f);
  // Drops the first visit's prices, so that Amounts(70) starts from the first payment of the new
  // plan.
  log.prices.clear();
  StandUntilDone(region, log);
  EXPECT_EQ(log.completions, 1);
  EXPECT_EQ(Wallet(), 430);
  const std::vector<int> amounts = log.Amounts(70);
  ASSERT_FALSE(amounts.empty());
  // The old plan opens with sixteen steps of 4 and had made only eight, so carrying on with it
  // would have paid 4 here.
  EXPECT_EQ(amounts.front(), 3) << "a fresh plan for 70, not the old plan's next step";
}

TEST_F(UnlockInteractRegionTest, LeavingBeforeTheHoldEndsTakesNothing) {
  SetWallet(500);
  UnlockInteractRegion& region = Make(100);
  PriceLog log(region);
  region.OnEnter();
  Advance(0.5f);
  EXPECT_NEAR(region.GetHoldPercent(), 0.5f, 0.03f);
  region.OnExit();
  // Long enough for the rest of the hold and many payments, had leaving not cancelled them.
  Advance(2.0f);
  EXPECT_EQ(Wallet(), 500);
  EXPECT_TRUE(log.prices.empty());
  EXPECT_FLOAT_EQ(region.GetHoldPercent(), 0.0f) << "drained";
}

TEST_F(UnlockInteractRegionTest, LeavingMidPaymentStopsAtOnceAndKeepsWhatWasPaid) {
  SetWallet(500);
  UnlockInteractRegion& region = Make(100);
  PriceLog log(region);
  region.OnEnter();
  Advance(1.3f);
  ASSERT_TRUE(region.IsPaying());
  region.OnExit();
  // Checked without a frame in between: OnExit itself has to stop the payment, not the next
  // update.
  EXPECT_FALSE(region.IsPaying());
  const size_t paidSteps = log.prices.size();
  ASSERT_GT(paidSteps, 0u);
  Advance(1.0f);
  EXPECT_EQ(log.prices.size(), paidSteps);
  EXPECT_EQ(region.PriceInMoney(), log.prices.back());
  // The wallet and the remaining price must agree wherever the payment was cut: with 76 left to
  // pay, 24 has been taken and the wallet holds 476.
  EXPECT_EQ(Wallet(), 500 - (100 - region.PriceInMoney()));

  // Back on: the hold again, then the rest.
  region.OnEnter();
  // Just short of the one-second hold. Had any progress survived the first visit, payment would
  // already have begun by now.
  Advance(0.9f);
  EXPECT_EQ(log.prices.size(), paidSteps);
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return log.completions > 0; }));
  EXPECT_EQ(Wallet(), 400);
}

TEST_F(UnlockInteractRegionTest, EnteringAgainWhilePayingNeitherRestartsNorDoublesThePayment) {
  SetWallet(500);
  UnlockInteractRegion& region = Make(100);
  PriceLog log(region);
  region.OnEnter();
  Advance(1.2f);
  ASSERT_TRUE(region.IsPaying());
  region.OnEnter();
  EXPECT_TRUE(region.IsPaying());
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return log.completions > 0; }));
  // The full plan for 100 is 16 + 7 + 1 = 24 steps. A restarted plan or a second payment running
  // alongside would change the count.
  EXPECT_EQ(log.prices.size(), 24u);
  EXPECT_EQ(Wallet(), 400);
}

TEST_F(UnlockInteractRegionTest, APriceOfZeroOrLessCompletesAtOnceWithoutAHold) {
  for (int price : {0, -5}) {
    SCOPED_TRACE(price);
    SetWallet(500);
    auto& region = Spawn<UnlockInteractRegion>("UnlockRegion");
    // Make is not used here because completion happens inside Initialize, so the log has to
    // subscribe before that call.
    PriceLog log(region);
    region.Initialize(price);
    EXPECT_EQ(log.completions, 1);
    region.OnEnter();
    Advance(1.5f);
    EXPECT_FLOAT_EQ(region.GetHoldPercent(), 0.0f) << "no hold";
    EXPECT_FALSE(region.IsPaying());
    // A negative price must not pay money back either.
    EXPECT_EQ(Wallet(), 500);
  }
}

TEST_F(UnlockInteractRegionTest, ACompletedRegionStartsNothingOnEntry) {
  SetWallet(500);
  UnlockInteractRegion& region = Make(5);
  PriceLog log(region);
  StandUntilDone(region, log);
  ASSERT_EQ(log.completions, 1);
  region.OnExit();
  Advance(0.5f);
  region.OnEnter();
  Advance(2.0f);
  // The region was left and entered again, so zero here means that no new hold began, not that an
  // old one was still draining.
  EXPECT_FLOAT_EQ(region.GetHoldPercent(), 0.0f);
  EXPECT_EQ(Wallet(), 495);
}

TEST_F(UnlockInteractRegionTest, ResetStateAndInitializeSellTheNextPurchase) {
  SetWallet(500);
  UnlockInteractRegion& region = Make(5);
  PriceLog first(region);
  StandUntilDone(region, first);
  ASSERT_EQ(first.completions, 1);

  region.ResetState();
  // The order matters: ResetState comes first so that this log joins the new stream, and
  // Initialize comes after so that the log hears the starting price of 3.
  PriceLog second(region);
  region.Initialize(3);
  EXPECT_EQ(second.prices, std::vector<int>{3});
  // The player still stands on the region from the first purchase and has to leave before a new
  // entry can count.
  region.OnExit();
  Advance(0.3f);
  StandUntilDone(region, second);
  EXPECT_EQ(second.prices, (std::vector<int>{3, 2, 1, 0}));
  EXPECT_EQ(second.completions, 1);
  // The first log joined after Initialize, so its five entries are 4, 3, 2, 1 and 0, without the
  // starting 5.
  EXPECT_EQ(first.prices.size(), 5u) << "the old stream heard nothing of the next purchase";
  EXPECT_TRUE(first.subscription.IsDisposed());
  // Both purchases came out of the same wallet: 500 - 5 - 3.
  EXPECT_EQ(Wallet(), 492);
}

TEST_F(UnlockInteractRegionTest, BanknotesFlyFromTheChestToTheRegionAndVanish) {
  SetWallet(500);
  UnlockInteractRegion& region = Make(5, Vector3(2.0f, 0.0f, 1.0f));
  PriceLog log(region);
  region.OnEnter();
  Advance(region.EnterHoldTime());
  ASSERT_TRUE(StepUntil(10, [&] { return !log.prices.empty(); }));
  EXPECT_EQ(ActiveBanknotes(), 1) << "one per step";
  MoneyItem* note = platform::FindObjectsOfType<MoneyItem>().front();
  EXPECT_TRUE(note->IsMoving());
  ASSERT_TRUE(StepUntil(60, [&] { return log.completions > 0; }));
  // The five payments span about 0.2 s and a flight takes 0.4 s, so earlier notes are still in the
  // air when the last one is paid.
  EXPECT_GE(ActiveBanknotes(), 2);
  Advance(0.45f);
  EXPECT_EQ(ActiveBanknotes(), 0) << "each lands after 0.4 s and goes";

  // No chest and no player: the money is still taken, nothing flies.
  auto& bare = Spawn<UnlockInteractRegion>("UnlockRegion");
  bare.Initialize(5);
  PriceLog bareLog(bare);
  bare.OnEnter();
  Advance(bare.EnterHoldTime() + 0.1f);
  EXPECT_FALSE(bareLog.prices.empty());
  EXPECT_EQ(ActiveBanknotes(), 0);
  ASSERT_TRUE(StepUntil(60, [&] { return bareLog.completions > 0; }));
  EXPECT_EQ(Wallet(), 490);
}

TEST_F(UnlockInteractRegionTest, ABanknoteLandsOnTheRegion) {
  UnlockInteractRegion& region = Make(5, Vector3(2.0f, 0.0f, 1.0f));
  region.SpawnDispenseMoney(chest.transform());
  MoneyItem* note = platform::FindObjectsOfType<MoneyItem>().front();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->transform().position(), chest.transform().position()) << "starts at the chest";
  Advance(0.2f);
  // The chest is at height 1 and the region at 0, so a straight flight would never rise above 1.
  EXPECT_GT(note->transform().position().y, 1.0f) << "on an arc";
  Vector3 landed{0.0f};
  // The last flight frame puts it on the region; the landing then takes it away.
  ASSERT_TRUE(StepUntil(30, [&] {
    // The position is kept only while the note is active, so `landed` ends as the last place it
    // was seen in flight.
    if (note->gameObject().activeInHierarchy()) landed = note->transform().position();
    return !note->gameObject().activeInHierarchy();
  }));
  // The note covers 2 units in x and 4 in z in 0.4 s. At an even pace and 60 frames per second
  // that is about 0.17 in z per frame, so 0.3 allows for a last sighting one frame short.
  EXPECT_NEAR(landed.x, 2.0f, 0.3f);
  EXPECT_NEAR(landed.z, 1.0f, 0.3f);
}

TEST_F(UnlockInteractRegionTest, CompletionBurstsAtTheEffectPointWithTheSuccessSoundAndAHaptic) {
  SetWallet(500);
  // A price of 2 takes more than one payment, which leaves a moment after the first one to check
  // that no effect has played yet.
  UnlockInteractRegion& region = Make(2);
  platform::GameObject& site = Create("Site");
  site.transform().SetPosition(Vector3(4.0f, 0.0f, 4.0f));
  region.SetFXSpawnPoint(&site.transform());
  PriceLog log(region);
  auto& audio = engine->GetModule<platform::Audio>();
  region.OnEnter();
  Advance(region.EnterHoldTime());
  ASSERT_TRUE(StepUntil(10, [&] { return !log.prices.empty(); }));
  EXPECT_TRUE(platform::FindObjectsOfType<RegionBurstEffect>().empty()) << "only once paid off";
  EXPECT_TRUE(haptics->Played().empty());
  ASSERT_TRUE(StepUntil(10, [&] { return log.completions > 0; }));
  EXPECT_EQ(audio.stats().lastOneShot, "Success");
  ASSERT_EQ(haptics->Played().size(), 1u);
  EXPECT_EQ(haptics->Played()[0], platform::HapticPattern::MediumImpact);
  const std::vector<RegionBurstEffect*> bursts = platform::FindObjectsOfType<RegionBurstEffect>();
  ASSERT_EQ(bursts.size(), 1u);
  // The region itself stands at the origin, so this position can only come from the effect point.
  EXPECT_EQ(bursts[0]->transform().position(), Vector3(4.0f, 0.0f, 4.0f));
}

TEST_F(UnlockInteractRegionTest, DestroyingTheRegionEndsThePriceStreamWithoutCompleting) {
  SetWallet(500);
  UnlockInteractRegion& region = Make(100);
  PriceLog log(region);
  region.OnEnter();
  Advance(1.2f);
  region.Destroy();
  Step();
  EXPECT_TRUE(log.subscription.IsDisposed());
  EXPECT_EQ(log.completions, 0);
  // Read after the frame that follows Destroy, so the comparison covers only what happens once the
  // region is gone.
  const int wallet = Wallet();
  Advance(1.0f);
  EXPECT_EQ(Wallet(), wallet) << "the payment died with the region";
}

}  // namespace
