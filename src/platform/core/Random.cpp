/*
 * Draws numbers from one generator, so a seed repeats a sequence only if the calls keep their
 * order.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace platform {

void Random::InitState(uint32_t seed) { generator.seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
  return dist(generator);
}

float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // Draw in [0, 1] inclusive so both ends are reachable.
  const float t = static_cast<float>(generator() - std::mt19937::min()) /
                  static_cast<float>(std::mt19937::max() - std::mt19937::min());
  return minInclusive + (maxInclusive - minInclusive) * t;
}

float Random::value() { return Range(0.0f, 1.0f); }

Vector2 Random::insideUnitCircle() {
  const float angle = Range(0.0f, 6.2831853f);
  // The square root spreads points evenly by area: a quarter of them fall within radius 0.5, which
  // covers a quarter of the disc.
  const float radius = std::sqrt(value());
  return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace platform
