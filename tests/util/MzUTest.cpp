/*
 * Checks the shuffle against a reference written out here, then its evenness and its behaviour on
 * short ranges. The shared generator is seeded before each comparison, so the result depends on
 * the number and order of draws as well as on the swaps.
 */
#include "util/MzU.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <vector>

namespace {

// The swaps as written: for n = size down to 2, swap n - 1 with k in [0, n).
std::vector<int> ReferenceShuffle(std::vector<int> items, uint32_t seed) {
  std::mt19937 generator(seed);
  for (size_t n = items.size(); n > 1; --n) {
    // The range includes n - 1 itself, so an item may stay in place; leaving that out would make
    // some orders impossible.
    const int k = std::uniform_int_distribution<int>(0, static_cast<int>(n) - 1)(generator);
    std::swap(items[n - 1], items[static_cast<size_t>(k)]);
  }
  return items;
}

TEST(MzU, ShufflesFromTheLastPositionDownOnTheSharedGenerator) {
  const std::vector<int> original = {1, 2, 3, 4, 5, 6, 7};
  for (uint32_t seed : {1u, 2u, 42u}) {
    platform::Random::InitState(seed);
    std::vector<int> items = original;
    MzU::Shuffle(std::span<int>(items));
    EXPECT_EQ(items, ReferenceShuffle(original, seed)) << seed;
  }
}

TEST(MzU, EveryOrderOfThreeIsEquallyLikely) {
  platform::Random::InitState(123);
  std::map<std::array<int, 3>, int> counts;
  for (int i = 0; i < 6000; ++i) {
    std::array<int, 3> items = {0, 1, 2};
    MzU::Shuffle(items);
    ++counts[items];
  }
  ASSERT_EQ(counts.size(), 6u);
  // 6000 shuffles over 6 orders average 1000 each. The standard deviation is about 29, so 150 is a
  // wide margin.
  for (const auto& [order, count] : counts) EXPECT_NEAR(count, 1000, 150);
}

TEST(MzU, ShortRangesAreLeftAlone) {
  std::vector<int> empty;
  MzU::Shuffle(empty);
  std::vector<int> one = {9};
  // A copy of the generator's state, taken to compare with afterwards.
  const auto before = platform::Random::Generator();
  MzU::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{9});
  EXPECT_EQ(platform::Random::Generator(), before);  // no draw for fewer than 2
}

}  // namespace
