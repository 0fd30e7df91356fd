#include "platform/core/RunLimit.h"

#include <gtest/gtest.h>

#include <optional>

using platform::RunLimit;

namespace {

// Frames played before the limit stops a run whose frames all last `step`.
int64_t FramesPlayed(RunLimit limit, float step) {
  while (!limit.Reached() && limit.Frames() < 1000000) limit.AddFrame(step);
  return limit.Frames();
}

}  // namespace

TEST(RunLimit, ARunOnTheClockStopsAfterItsSecondsOfGameTimeAtAnyFrameRate) {
  struct Case {
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    float speed;
    float step;  // one frame on the clock
    int64_t played;
  };
  const Case cases[] = {
      {std::nullopt, 2.0, 1.0f, 1.0f / 30.0f, 60},    // a slow machine still plays two seconds
      {std::nullopt, 2.0, 1.0f, 1.0f / 144.0f, 288},  // so does a fast screen
      {std::nullopt, 2.0, 2.0f, 1.0f / 60.0f, 60},    // twice the speed, half the frames
      {std::nullopt, 0.0, 1.0f, 1.0f / 60.0f, 0},
      {10, 2.0, 1.0f, 1.0f / 60.0f, 10},  // whichever comes first
      {500, 1.0, 1.0f, 0.1f, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.seconds.value_or(-1) << " s at " << c.speed << "x, step " << c.step);
    EXPECT_EQ(FramesPlayed(RunLimit(c.frames, c.seconds, c.speed, 0.0f), c.step), c.played);
  }
}

TEST(RunLimit, AFixedStepRunCountsWholeFrames) {
  struct Case {
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    float speed;
    int64_t played;
  };
  const Case cases[] = {{std::nullopt, 1.0, 1.0f, 60}, {std::nullopt, 0.1, 1.0f, 6},   {std::nullopt, 1.0, 4.0f, 15},
                        {30, 1.0, 1.0f, 30},           {std::nullopt, 1.01, 1.0f, 61}, {7, std::nullopt, 1.0f, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.seconds.value_or(-1) << " s at " << c.speed << "x");
    // The clock's steps do not matter: a fixed-step run is stepped at its own rate.
    EXPECT_EQ(FramesPlayed(RunLimit(c.frames, c.seconds, c.speed, 1.0f / 60.0f), 0.5f), c.played);
  }
}

TEST(RunLimit, WithoutALimitARunGoesOn) {
  RunLimit limit(std::nullopt, std::nullopt, 1.0f, 0.0f);
  for (int i = 0; i < 1000; ++i) limit.AddFrame(1.0f);
  EXPECT_FALSE(limit.Reached());
  EXPECT_DOUBLE_EQ(limit.PlayedSeconds(), 1000.0);
}
