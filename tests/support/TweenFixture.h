#pragma once

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"
#include "support/HeadlessEngine.h"

namespace testing_support {

// Helpers of the tween tests: a component to own tweens and the headless
// engine with the tween module.

// Owns tweens in tests. Callbacks count into `hits`, so one that runs after its
// owner died shows up under AddressSanitizer.
class TweenOwner : public platform::Component {
 public:
  int hits = 0;
};

// At the engine's fixed 1/60 s step.
constexpr int FramesPerSecond = 60;
inline int Frames(float seconds) { return static_cast<int>(seconds * FramesPerSecond + 0.5f); }

inline void ExpectNear(const platform::Vector3& actual, const platform::Vector3& expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TweenFixture : public HeadlessEngine {
 protected:
  platform::TweenManager& Manager() { return engine->GetModule<platform::TweenManager>(); }
  void StepSeconds(float seconds) { Step(Frames(seconds)); }
};

}  // namespace testing_support
