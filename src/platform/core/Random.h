#pragma once

#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace platform {

// The one seedable generator of the engine; a headless run with a fixed seed
// is reproducible.
class Random {
 public:
  static void InitState(uint32_t seed);
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  static float value();
  // Uniform point inside the unit circle.
  static Vector2 insideUnitCircle();
  static std::mt19937& Generator() { return generator; }

 private:
  static inline std::mt19937 generator{12345u};
};

}  // namespace platform
