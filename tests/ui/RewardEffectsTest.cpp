// The money flight's shares, the offline pay-out's steps and the countdown text.
#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

#include "ui/FlyingObjectSwarmSpawner.h"
#include "ui/GiftIcon.h"
#include "ui/PopupOfflineIncome.h"

namespace {

// Rounding down each share keeps the total exact only because the last coin takes whatever is left
// over, so the sum is checked as well as the list.
TEST(RewardEffectsTest, AMoneyFlightSplitsItsValueOverItsCoins) {
  struct Case {
    int value, loops;
    std::vector<int> shares;
  };
  // 333 over 10 gives nine coins of 33 and a last one of 333 - 9 * 33 = 36. With 5 over 10 the
  // first nine carry nothing. No loops means no coins, so that value is not expected back.
  const Case cases[] = {
      {333, 10, {33, 33, 33, 33, 33, 33, 33, 33, 33, 36}},
      {5, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, 5}},
      {1000, 10, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
      {7, 1, {7}},
      {7, 0, {}},
  };
  for (const Case& c : cases) {
    const std::vector<int> shares = FlyingObjectSwarmSpawner::SplitValue(c.value, c.loops);
    EXPECT_EQ(shares, c.shares) << c.value << " over " << c.loops;
    if (c.loops > 0) EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), 0), c.value);
  }
}

TEST(RewardEffectsTest, TheOfflineCounterRunsDownInAtMostThirtySteps) {
  struct Case {
    int amount;
    size_t steps;
    int step, last;
  };
  // The step is the amount over 30, rounded up: 1000 gives 34, and after 29 such steps (986) the
  // last is 14. Below 30 the step is 1, so 29 takes 29 steps.
  const Case cases[] = {{1000, 30, 34, 14}, {3000, 30, 100, 100}, {1250, 30, 42, 32}, {29, 29, 1, 1}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    const std::vector<int> steps = PopupOfflineIncome::PayoutSteps(c.amount);
    ASSERT_EQ(steps.size(), c.steps) << c.amount;
    // An amount of 0 has no steps, and front() or back() on an empty vector is undefined.
    if (steps.empty()) continue;
    EXPECT_EQ(steps.front(), c.step) << c.amount;
    EXPECT_EQ(steps.back(), c.last) << c.amount;
    EXPECT_EQ(std::accumulate(steps.begin(), steps.end(), 0), c.amount);
  }
}

TEST(RewardEffectsTest, ACountdownShowsMinutesWithinTheHourAndSeconds) {
  struct Case {
    int seconds;
    const char* text;
  };
  // 3725 s is 1 h 2 min 5 s; the hour is dropped, leaving 02:05. Negative time reads as zero.
  const Case cases[] = {{600, "10:00"}, {3725, "02:05"}, {59, "00:59"}, {0, "00:00"}, {-3, "00:00"}};
  for (const Case& c : cases) {
    std::array<char, 8> buffer{};
    EXPECT_EQ(GiftIcon::FormatCountdown(c.seconds, buffer), c.text) << c.seconds;
  }
}

}  // namespace
