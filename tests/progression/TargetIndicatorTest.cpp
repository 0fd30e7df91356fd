/*
 * Checks the motion of the pointer's arrow: it swings between the hover height and twice the
 * amplitude above it, turns as it goes, and freezes while its root is inactive. With the fixture's
 * values the range is 1.0 to 1.6.
 */
#include "progression/TargetIndicator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "support/HeadlessEngine.h"

namespace {

// The pointer's arrow bobs above its spot while shown and starts each showing at the top.
class TargetIndicatorTest : public testing_support::HeadlessEngine {
 protected:
  TargetIndicatorTest() {
    root = &Create("Pointer");
    arrow = &Create("Arrow", &root->transform());
    indicator = &root->AddComponent<TargetIndicator>();
    indicator->arrow = &arrow->transform();
    indicator->hoverHeight = 1.0f;
    indicator->bobAmplitude = 0.3f;
    indicator->bobPeriod = 0.8f;
  }
  float ArrowHeight() const { return arrow->transform().localPosition().y; }

  platform::GameObject* root = nullptr;
  platform::GameObject* arrow = nullptr;
  TargetIndicator* indicator = nullptr;
};

TEST_F(TargetIndicatorTest, TheArrowBobsBetweenItsHoverHeightsAndTurns) {
  // Hiding and showing again starts a new bob with the fixture's values in place.
  root->SetActive(false);
  root->SetActive(true);
  Step(1);
  EXPECT_NEAR(ArrowHeight(), 1.6f, 0.02f) << "a showing starts at the top of the bob";
  float lowest = ArrowHeight();
  float highest = ArrowHeight();
  const platform::Quaternion start = arrow->transform().localRotation();
  // One second of frames covers more than a full 0.8 s period, so both ends are reached.
  for (int frame = 0; frame < 60; ++frame) {
    Step(1);
    lowest = std::min(lowest, ArrowHeight());
    highest = std::max(highest, ArrowHeight());
    EXPECT_NEAR(ArrowHeight(), indicator->CurrentTipHeight(), 1e-4f);
  }
  EXPECT_NEAR(lowest, 1.0f, 0.02f) << "down to the hover height";
  EXPECT_NEAR(highest, 1.6f, 0.02f) << "up by twice the amplitude";
  // The absolute value is needed because a quaternion and its negative are the same rotation.
  // Below 0.99 means turned by more than about 16 degrees.
  EXPECT_LT(std::abs(glm::dot(arrow->transform().localRotation(), start)), 0.99f) << "it turns";
}

TEST_F(TargetIndicatorTest, AHiddenPointerStandsStill) {
  Step(10);
  root->SetActive(false);
  const float height = ArrowHeight();
  Step(20);
  EXPECT_EQ(ArrowHeight(), height);
}

}  // namespace
