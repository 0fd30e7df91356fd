#pragma once

#include <glm/vec2.hpp>

#include "platform/core/Math.h"

// Uniform draws from a range authored as a 2-vector (x = min, y = max).
class RandomUtils {
 public:
  // A float in [min, max].
  static float RandomValueVector2MinMax(const platform::Vector2& range);
  // An integer in [min, max], the upper bound included.
  static int RandomValueVector2MinMax(const glm::ivec2& range);
};

// An authored float range; GetValue() draws uniformly in [min, max].
struct RandomValue {
  float min = 0.0f;
  float max = 0.0f;

  float GetValue() const;
};
