/*
 * Checks random draws from a pair of limits, given as a vector or as a RandomValue. Fixed seeds
 * make the outcome repeatable.
 */
#include "util/RandomUtils.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/core/Random.h"

namespace {

TEST(RandomUtils, IntRangeIncludesTheUpperBound) {
  platform::Random::InitState(17);
  std::set<int> seen;
  for (int i = 0; i < 300; ++i) seen.insert(RandomUtils::RandomValueVector2MinMax(glm::ivec2(3, 5)));
  // 300 draws from three values make a missing one practically impossible unless an end is
  // excluded.
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
}

TEST(RandomUtils, FloatRangeStaysBetweenTheEnds) {
  platform::Random::InitState(17);
  float low = 10.0f;
  float high = 0.0f;
  for (int i = 0; i < 1000; ++i) {
    const float v = RandomUtils::RandomValueVector2MinMax(platform::Vector2(1.0f, 2.0f));
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_GE(low, 1.0f);
  EXPECT_LE(high, 2.0f);
  // The draws must also come close to both ends, or a constant inside the range would pass.
  EXPECT_LT(low, 1.05f);
  EXPECT_GT(high, 1.95f);
}

TEST(RandomValue, DrawsInsideItsRange) {
  platform::Random::InitState(4);
  const RandomValue range{0.5f, 0.75f};
  for (int i = 0; i < 200; ++i) {
    const float v = range.GetValue();
    EXPECT_TRUE(v >= 0.5f && v <= 0.75f) << v;
  }
  // Equal ends leave one possible result.
  EXPECT_EQ((RandomValue{2.0f, 2.0f}).GetValue(), 2.0f);
}

}  // namespace
