/*
 * Checks the easing functions, which map progress from 0 to 1 onto an eased value. Some tests loop
 * over the whole enumeration or over families of eases to check shared rules: fixed ends, a common
 * midpoint, and Out as the mirror of In. Others compare single values with the closed formulas, or
 * vary the optional shape arguments of Back and Elastic.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Ease;
using platform::Easing;

namespace {

// Relies on the enumerators being numbered from 0 without gaps up to Easing::Count.
Ease EaseAt(int index) { return static_cast<Ease>(index); }

}  // namespace

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < Easing::Count; ++i) {
    // Puts the ease's name into a failure message, which would otherwise show just the numbers.
    SCOPED_TRACE(Easing::Name(EaseAt(i)));
    EXPECT_NEAR(Easing::Evaluate(EaseAt(i), 0.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(Easing::Evaluate(EaseAt(i), 1.0f), 1.0f, 1e-5f);
  }
}

TEST(Easing, KnownMidpoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The values follow from the formulas. InOutQuad at 0.25 is 2 * 0.0625 = 0.125, and InExpo at
  // 0.5 is 2^-5 = 0.03125. InBack at 0.5 with the usual overshoot 1.70158 is 0.25 * (2.70158 * 0.5
  // - 1.70158) = -0.0876975, so results below 0 or above 1 are expected.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1.0f - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InQuad, 0.25f, 0.0625f},
      {Ease::OutQuad, 0.25f, 0.4375f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
      {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(Easing::Name(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Easing, InOutEasesPassTheMiddleAtHalfTime) {
  const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,   Ease::InOutQuint,
                        Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack,  Ease::InOutElastic, Ease::InOutBounce};
  // At half time the In half hands over to the Out half, so a mistake in scaling either half shows
  // up as a jump here.
  for (Ease ease : inOut) {
    SCOPED_TRACE(Easing::Name(ease));
    EXPECT_NEAR(Easing::Evaluate(ease, 0.5f), 0.5f, 1e-5f);
  }
}

TEST(Easing, OutIsTheMirrorOfIn) {
  const std::pair<Ease, Ease> pairs[] = {{Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
                                         {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
                                         {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
                                         {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
                                         {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce}};
  for (const auto& [in, out] : pairs) {
    SCOPED_TRACE(Easing::Name(in));
    // The times are not symmetric around 0.5, so a curve is not simply compared with its own
    // midpoint. For t = 0.35, Out at 0.35 must equal 1 minus In at 0.65.
    for (float t : {0.1f, 0.35f, 0.8f})
      EXPECT_NEAR(Easing::Evaluate(out, t), 1.0f - Easing::Evaluate(in, 1.0f - t), 1e-5f);
  }
}

TEST(Easing, BackOvershootAndElasticParametersChangeTheCurve) {
  // No overshoot turns Back into a plain cubic.
  EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f), 0.875f, 1e-6f);
  // The third argument is the overshoot for Back and the amplitude for Elastic; a larger one
  // carries the curve further past the end.
  EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.5f, 3.0f), Easing::Evaluate(Ease::OutBack, 0.5f));
  // A larger amplitude swings further past the end.
  EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f, 2.0f, 0.3f), Easing::Evaluate(Ease::OutElastic, 0.1f));
  // Only the fourth argument, the period, is meant to make the difference here, since the
  // amplitude is the neutral 1.
  EXPECT_NE(Easing::Evaluate(Ease::OutElastic, 0.3f, 1.0f, 0.6f), Easing::Evaluate(Ease::OutElastic, 0.3f));
}

TEST(Easing, OvershootingEasesLeaveTheUnitRangeOnlyInBetween) {
  // Both start at the edges of the unit range, so an ease that stayed inside it would leave them
  // at 0 and 1 and fail the checks below.
  float lowest = 0.0f;
  float highest = 1.0f;
  for (int i = 1; i < 100; ++i) {
    const float t = static_cast<float>(i) / 100.0f;
    lowest = std::min(lowest, Easing::Evaluate(Ease::InBack, t));
    highest = std::max(highest, Easing::Evaluate(Ease::OutBack, t));
  }
  // The usual overshoot dips and peaks about 10%.
  EXPECT_NEAR(lowest, -0.1f, 0.01f);
  EXPECT_NEAR(highest, 1.1f, 0.01f);
}
