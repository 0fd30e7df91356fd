/*
 * Adapts ranges held as a vector or as a min and max pair to the draw functions of Utils.
 */
#include "util/RandomUtils.h"

#include "util/Utils.h"

float RandomUtils::RandomValueVector2MinMax(const platform::Vector2& range) {
  return Utils::GetRandomValueBetween(range.x, range.y);
}

int RandomUtils::RandomValueVector2MinMax(const glm::ivec2& range) {
  return Utils::GetRandomValueBetweenInclusive(range.x, range.y);
}

float RandomValue::GetValue() const { return Utils::GetRandomValueBetween(min, max); }
