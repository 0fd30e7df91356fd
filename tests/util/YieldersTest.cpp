/*
 * Checks that wait objects are cached by duration rounded to hundredths of a second, and that
 * routines can share one. The cache tests compare addresses and counts; the routine test runs two
 * overlapping waits on engine time.
 */
#include "util/Yielders.h"

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

namespace {

TEST(Yielders, RoundsToHundredthsAndCachesPerDuration) {
  struct Case {
    float asked;
    float rounded;
  };
  const Case cases[] = {{0.5f, 0.5f},         {0.504f, 0.5f}, {0.496f, 0.5f}, {0.506f, 0.51f},
                        {1.0f / 3.0f, 0.33f}, {0.0f, 0.0f},   {0.004f, 0.0f}, {2.0f, 2.0f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(Yielders::Get(c.asked).Seconds(), c.rounded) << c.asked;

  // Durations that round alike share one wait; others get their own.
  EXPECT_EQ(&Yielders::Get(0.5f), &Yielders::Get(0.504f));
  EXPECT_EQ(&Yielders::Get(0.33f), &Yielders::Get(1.0f / 3.0f));
  EXPECT_NE(&Yielders::Get(0.5f), &Yielders::Get(0.51f));
}

TEST(Yielders, CreatesAWaitOnlyOnFirstUse) {
  // The cache is static, so growth is measured from the current count. The +1 holds only if
  // nothing earlier in the process asked for 7.77.
  const size_t before = Yielders::CachedCount();
  const platform::Wait& first = Yielders::Get(7.77f);
  EXPECT_EQ(Yielders::CachedCount(), before + 1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(&Yielders::Get(7.771f), &first);
  EXPECT_EQ(Yielders::CachedCount(), before + 1);
}

class Waiter : public platform::Component {
 public:
  // Negative until the wait ends, so a routine that never resumes fails the time checks.
  double resumedAt = -1.0;
  void Begin() { StartRoutine(Run()); }

 private:
  platform::Routine Run() {
    co_await Yielders::Get(0.5f);
    resumedAt = platform::Time::timeAsDouble();
  }
};

using YieldersRoutine = testing_support::HeadlessEngine;

TEST_F(YieldersRoutine, OneCachedWaitServesSeveralRoutinesAtOnce) {
  Waiter& a = Create("a").AddComponent<Waiter>();
  Waiter& b = Create("b").AddComponent<Waiter>();
  a.Begin();
  Advance(0.25f);
  b.Begin();
  Advance(1.0f);
  // Routine a starts at 0 and is due at 0.5; b starts at 0.25 and is due at 0.75. Resuming happens
  // on a frame, hence the tolerance of 1/60 second.
  EXPECT_NEAR(a.resumedAt, 0.5, 1.0 / 60.0 + 1e-6);
  EXPECT_NEAR(b.resumedAt, 0.75, 1.0 / 60.0 + 1e-6);
}

}  // namespace
