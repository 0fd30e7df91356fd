#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "player/TemporaryHireStaffRegion.h"

namespace {

struct TimerCase {
  float seconds;
  const char* text;
};

TEST(TemporaryHireStaffRegionTimerTest, ShowsMinutesAndSecondsAndNeverGoesBelowZero) {
  const TimerCase cases[] = {
      {180.0f, "03:00"},  // a full hire
      {179.4f, "02:59"},  // whole seconds, cut not rounded
      {61.0f, "01:01"},
      {59.99f, "00:59"},
      {9.0f, "00:09"},
      {0.5f, "00:00"},
      {0.0f, "00:00"},
      {-0.016f, "00:00"},  // the frame the hire ran out
      {-75.0f, "00:00"},   // long after expiry
      {3725.0f, "02:05"},  // an hour and more shows its minutes and seconds
      {std::numeric_limits<float>::quiet_NaN(), "00:00"},
  };
  for (const TimerCase& c : cases) {
    EXPECT_EQ(TemporaryHireStaffRegion::FormatHireTimer(c.seconds), c.text) << c.seconds << " s";
  }
}

}  // namespace
