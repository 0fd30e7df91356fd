/*
 * Stores keys sorted by time and evaluates the value between them. AddKey keeps the times unique,
 * which Evaluate relies on when it divides by the time between two neighbours. Outside the keys
 * the curve holds the nearest end value, and an empty curve gives 0.
 */
#include "platform/tween/AnimationCurve.h"

#include <algorithm>

namespace platform {

AnimationCurve::AnimationCurve(std::initializer_list<Key> initialKeys) {
  for (const Key& key : initialKeys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero; the second key then replaces the first in AddKey, leaving
  // v1.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve{{t0, v0, slope, slope, Interpolation::Linear}, {t1, v1, slope, slope, Interpolation::Linear}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve{{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}};
}

void AnimationCurve::AddKey(const Key& key) {
  auto it = std::lower_bound(keys.begin(), keys.end(), key.time, [](const Key& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == key.time) {
    *it = key;
  } else {
    keys.insert(it, key);
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // First key strictly after `time`; the segment is [next - 1, next].
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& a = *(next - 1);
  const Key& b = *next;
  const float span = b.time - a.time;
  const float u = (time - a.time) / span;
  // The left key chooses the interpolation for the segment.
  if (a.interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * u;
  // Cubic Hermite basis; tangents are slopes per second, so scale them by the span.
  const float u2 = u * u;
  const float u3 = u2 * u;
  const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
  const float h10 = u3 - 2.0f * u2 + u;
  const float h01 = -2.0f * u3 + 3.0f * u2;
  const float h11 = u3 - u2;
  // With values 0 and 1 and flat tangents only h01 counts: at u = 0.25 it gives 0.1875 - 0.03125 =
  // 0.15625.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace platform
