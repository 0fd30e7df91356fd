#pragma once

#include <limits>

namespace platform {

// Robert Penner's easing equations, plus Linear.
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

class Easing {
 public:
  // Picks the ease's usual parameter: overshoot 1.70158 for Back (about 10%
  // past the end), amplitude 1 and period 0.3 (0.45 for InOut) for Elastic.
  static constexpr float Default = std::numeric_limits<float>::quiet_NaN();

  // Eased progress for `t` in [0, 1]: 0 at t = 0 and 1 at t = 1 for every ease;
  // Back and Elastic leave [0, 1] in between. `overshootOrAmplitude` tunes Back
  // (overshoot) and Elastic (amplitude); `period` tunes Elastic.
  static float Evaluate(Ease ease, float t, float overshootOrAmplitude = Default, float period = Default);

  // Every ease, in declaration order (tables in tests and tools).
  static constexpr int Count = static_cast<int>(Ease::InOutBounce) + 1;
  static const char* Name(Ease ease);
};

}  // namespace platform
