#pragma once

#include <iterator>
#include <random>
#include <ranges>

#include "platform/core/Random.h"

// Order shuffling on the engine's shared, seeded generator, so a seeded
// headless run shuffles the same way every time.
class MzU {
 public:
  static std::mt19937& rng() { return platform::Random::Generator(); }

  // Fisher–Yates from the last position down: for n = size down to 2, swap
  // position n - 1 with a uniformly drawn k in [0, n). Takes a span, a vector,
  // an array...
  template <std::ranges::random_access_range R>
  static void Shuffle(R&& items) {
    const auto first = std::ranges::begin(items);
    for (auto n = std::ranges::distance(items); n > 1; --n) {
      const int k = platform::Random::Range(0, static_cast<int>(n));
      std::ranges::iter_swap(first + (n - 1), first + k);
    }
  }
};
