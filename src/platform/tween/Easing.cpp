/*
 * Turns linear progress into eased progress through a switch on the ease that keeps no state
 * between calls, so a result depends on its arguments alone. The power, elastic and bounce
 * families share the helpers below; the other formulas stand in their cases. Optional parameters
 * arrive as NaN when unset and are replaced by defaults before the switch.
 */
#include "platform/tween/Easing.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float EasingPi = std::numbers::pi_v<float>;
constexpr float EasingTwoPi = 2.0f * EasingPi;

// Four parabolas of the same steepness, each shifted to its own low point. N is D squared, so the
// first reaches 1 at t = 1/D; the offsets make the others meet at 1 too. At t = 1 the last gives
// 7.5625 * (0.125 / 2.75)^2 + 0.984375 = 1.
float OutBounce(float t) {
  constexpr float N = 7.5625f;
  constexpr float D = 2.75f;
  if (t < 1.0f / D) return N * t * t;
  if (t < 2.0f / D) {
    t -= 1.5f / D;
    return N * t * t + 0.75f;
  }
  if (t < 2.5f / D) {
    t -= 2.25f / D;
    return N * t * t + 0.9375f;
  }
  t -= 2.625f / D;
  return N * t * t + 0.984375f;
}

// The phase shift that makes the sine start at zero for a given amplitude.
float ElasticShift(float& amplitude, float period) {
  // The arcsine below has no result for an argument above 1, so a smaller amplitude is raised to 1
  // in the caller's variable as well. A quarter period is what the general formula gives for
  // amplitude 1.
  if (amplitude < 1.0f) {
    amplitude = 1.0f;
    return period / 4.0f;
  }
  // For amplitude 2 and period 0.3, asin(0.5) is a twelfth of a turn, so the shift is 0.3 / 12 =
  // 0.025.
  return period / EasingTwoPi * std::asin(1.0f / amplitude);
}

float InElastic(float t, float amplitude, float period) {
  // The decaying sine is not quite 0 at t = 0, since 2^-10 of the amplitude remains, so both ends
  // are returned exactly.
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = ElasticShift(amplitude, period);
  t -= 1.0f;
  return -(amplitude * std::exp2(10.0f * t) * std::sin((t - s) * EasingTwoPi / period));
}

float OutElastic(float t, float amplitude, float period) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = ElasticShift(amplitude, period);
  return amplitude * std::exp2(-10.0f * t) * std::sin((t - s) * EasingTwoPi / period) + 1.0f;
}

float InOutElastic(float t, float amplitude, float period) {
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = ElasticShift(amplitude, period);
  // Progress becomes -1 to 1 with the swing strongest in the middle. There the shifted sine is -1
  // / amplitude, so both halves give 0.5 and join without a jump.
  t = 2.0f * t - 1.0f;
  if (t < 0.0f) return -0.5f * amplitude * std::exp2(10.0f * t) * std::sin((t - s) * EasingTwoPi / period);
  return 0.5f * amplitude * std::exp2(-10.0f * t) * std::sin((t - s) * EasingTwoPi / period) + 1.0f;
}

// t^n by multiplication: these run for every tween every frame.
float Power(float t, int n) {
  // Starts from one factor, so n must be at least 1; a smaller n would also return t.
  float result = t;
  for (int i = 1; i < n; ++i) result *= t;
  return result;
}

// In/out/in-out of t^n.
float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1.0f - Power(1.0f - t, n); }
float InOutPower(float t, int n) {
  // The factor 2^(n-1) brings the first half to 0.5 at the middle: for n = 3, 4 * 0.125 = 0.5. The
  // second half starts from the same value, 1 - 1/2.
  if (t < 0.5f) return Power(2.0f, n - 1) * Power(t, n);
  return 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

float Easing::Evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
  // NaN marks an unset parameter, so 0 stays usable: an overshoot of 0 turns InBack into plain
  // t^3.
  const bool customParameter = !std::isnan(overshootOrAmplitude);
  const float s = customParameter ? overshootOrAmplitude : 1.70158f;
  const float amplitude = customParameter ? overshootOrAmplitude : 1.0f;
  // The elastic formulas divide by the period, so zero and negative values take the default as
  // well.
  const bool customPeriod = !std::isnan(period) && period > 0.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * EasingPi / 2.0f);
    case Ease::OutSine:
      return std::sin(t * EasingPi / 2.0f);
    case Ease::InOutSine:
      return -(std::cos(EasingPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad:
      return InPower(t, 2);
    case Ease::OutQuad:
      return OutPower(t, 2);
    case Ease::InOutQuad:
      return InOutPower(t, 2);
    case Ease::InCubic:
      return InPower(t, 3);
    case Ease::OutCubic:
      return OutPower(t, 3);
    case Ease::InOutCubic:
      return InOutPower(t, 3);
    case Ease::InQuart:
      return InPower(t, 4);
    case Ease::OutQuart:
      return OutPower(t, 4);
    case Ease::InOutQuart:
      return InOutPower(t, 4);
    case Ease::InQuint:
      return InPower(t, 5);
    case Ease::OutQuint:
      return OutPower(t, 5);
    case Ease::InOutQuint:
      return InOutPower(t, 5);
    case Ease::InExpo:
      // Without the test, t = 0 would give 2^-10, about 0.001, and the tween would start with a
      // small jump.
      return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
      return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc:
      // The clamp keeps the root's argument from going negative, and the result from becoming NaN,
      // if t is slightly above 1.
      return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
    case Ease::OutCirc:
      return std::sqrt(std::fmax(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                      : (std::sqrt(std::fmax(0.0f, 1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f))) + 1.0f) / 2.0f;
    case Ease::InBack:
      // At t = 1 the two terms leave (s + 1) - s = 1 for any overshoot. With the default the curve
      // dips to about -0.1 near t = 0.42 before it rises.
      return (s + 1.0f) * t * t * t - s * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      const float c = s * 1.525f;
      // Both halves reach 0.5 at the middle whatever c is, because c cancels out there.
      if (t < 0.5f) return (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f;
      const float u = 2.0f * t - 2.0f;
      return (u * u * ((c + 1.0f) * u + c) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
      return InElastic(t, amplitude, customPeriod ? period : 0.3f);
    case Ease::OutElastic:
      return OutElastic(t, amplitude, customPeriod ? period : 0.3f);
    case Ease::InOutElastic:
      return InOutElastic(t, amplitude, customPeriod ? period : 0.45f);
    case Ease::InBounce:
      // The bounce is written once for the out form; the in form is that curve turned about its
      // centre, and InOutBounce joins half-size copies of both.
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;
}

const char* Easing::Name(Ease ease) {
  // Indexed by the enum's value, so the order must match the declaration of Ease exactly.
  static constexpr const char* Names[] = {
      "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",  "InCubic",
      "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
      "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",     "OutBack",
      "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce"};
  const int index = static_cast<int>(ease);
  return index >= 0 && index < Count ? Names[index] : "?";
}

}  // namespace platform
