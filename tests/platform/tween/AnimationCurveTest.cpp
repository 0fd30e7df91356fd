/*
 * Checks how a curve turns a time into a value: zero without keys, the end values outside the key
 * range, and straight or Hermite interpolation between neighbouring keys. A key is written as
 * time, value, incoming tangent, outgoing tangent and interpolation; leaving out the last gives a
 * Hermite segment.
 */
#include "platform/tween/AnimationCurve.h"

#include <gtest/gtest.h>

using platform::AnimationCurve;
using Interpolation = platform::AnimationCurve::Interpolation;

TEST(AnimationCurve, EmptyCurveIsZero) {
  AnimationCurve curve;
  EXPECT_TRUE(curve.Empty());
  EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideItsKeys) {
  // Runs from value 2 at time 1 to value 6 at time 3.
  const AnimationCurve curve = AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f);
  EXPECT_EQ(curve.Evaluate(0.0f), 2.0f);
  EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);
  EXPECT_EQ(curve.Evaluate(3.0f), 6.0f);
  EXPECT_EQ(curve.Evaluate(10.0f), 6.0f);
}

TEST(AnimationCurve, LinearSegmentsInterpolateStraight) {
  AnimationCurve curve{{0.0f, 0.0f, 0.0f, 0.0f, Interpolation::Linear},
                       {1.0f, 10.0f, 0.0f, 0.0f, Interpolation::Linear},
                       {3.0f, 0.0f, 0.0f, 0.0f, Interpolation::Linear}};
  // Time 2 is halfway between the keys at 1 and 3, so the value is halfway from 10 down to 0,
  // which is 5.
  const std::pair<float, float> samples[] = {{0.25f, 2.5f}, {1.0f, 10.0f}, {2.0f, 5.0f}, {2.5f, 2.5f}};
  for (const auto& [time, value] : samples) EXPECT_NEAR(curve.Evaluate(time), value, 1e-5f) << "at " << time;
}

TEST(AnimationCurve, HermiteSegmentsFollowTheirTangents) {
  // Flat tangents give the smoothstep 3u^2 - 2u^3.
  const AnimationCurve smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // With u = 0.25 this is 3 * 0.0625 - 2 * 0.015625 = 0.15625.
  EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-5f);
  EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-5f);
  // Tangents equal to the chord's slope reproduce the straight line.
  const AnimationCurve straight{{0.0f, 0.0f, 2.0f, 2.0f}, {2.0f, 4.0f, 2.0f, 2.0f}};
  EXPECT_NEAR(straight.Evaluate(0.5f), 1.0f, 1e-5f);
  EXPECT_NEAR(straight.Evaluate(1.5f), 3.0f, 1e-5f);
  // A steep start overshoots the straight line early on.
  const AnimationCurve steep{{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
  // The outgoing tangent of 4 lifts the value to about 0.72 here, where the chord has 0.25.
  EXPECT_GT(steep.Evaluate(0.25f), 0.25f);
}

TEST(AnimationCurve, KeysStayInTimeOrderAndReplaceAtTheSameTime) {
  AnimationCurve curve;
  curve.AddKey({2.0f, 20.0f, 0.0f, 0.0f, Interpolation::Linear});
  curve.AddKey({0.0f, 0.0f, 0.0f, 0.0f, Interpolation::Linear});
  curve.AddKey({1.0f, 5.0f, 0.0f, 0.0f, Interpolation::Linear});
  curve.AddKey({1.0f, 10.0f, 0.0f, 0.0f, Interpolation::Linear});
  ASSERT_EQ(curve.Keys().size(), 3u);
  EXPECT_EQ(curve.Keys()[0].time, 0.0f);
  EXPECT_EQ(curve.Keys()[2].time, 2.0f);
  // Halfway between 10 and 20. Had the first key at time 1 survived with its value 5, this would
  // be 12.5.
  EXPECT_NEAR(curve.Evaluate(1.5f), 15.0f, 1e-5f);
}

TEST(AnimationCurve, NormalizedEvaluationSpansTheKeys) {
  const AnimationCurve curve = AnimationCurve::Linear(2.0f, 0.0f, 4.0f, 1.0f);
  EXPECT_NEAR(curve.EvaluateNormalized(0.0f), 0.0f, 1e-6f);
  // 0.5 maps to time 3, the middle of the keys at 2 and 4.
  EXPECT_NEAR(curve.EvaluateNormalized(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(curve.EvaluateNormalized(1.0f), 1.0f, 1e-6f);
}
