#pragma once

#include <initializer_list>
#include <vector>

namespace platform {

// A small keyframed curve: value over time, each segment either a straight line
// or a cubic Hermite spline through the tangents of its two keys. Outside its
// keys the curve holds the first or last value. Used as a custom ease
// (Tween::SetEase(curve)) and by procedural motion.
class AnimationCurve {
 public:
  enum class Interpolation { Linear, Hermite };

  struct Key {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;                                // slope arriving at the key (value per second)
    float outTangent = 0.0f;                               // slope leaving the key
    Interpolation interpolation = Interpolation::Hermite;  // of the segment that leaves this key
  };

  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Key> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // A smooth S from (t0, v0) to (t1, v1): zero slope at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Inserts a key in time order; a key at an existing time replaces it.
  void AddKey(const Key& key);
  void AddKey(float time, float value) { AddKey(Key{time, value}); }
  const std::vector<Key>& Keys() const { return keys; }
  bool Empty() const { return keys.empty(); }
  float StartTime() const { return keys.empty() ? 0.0f : keys.front().time; }
  float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

  // Value at `time`; 0 for an empty curve.
  float Evaluate(float time) const;
  // Value with `t` in [0, 1] mapped over the keys' time range (the form an ease uses).
  float EvaluateNormalized(float t) const { return Evaluate(StartTime() + (EndTime() - StartTime()) * t); }

 private:
  std::vector<Key> keys;
};

}  // namespace platform
