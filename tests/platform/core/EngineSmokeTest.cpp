/*
 * Steps the headless engine three times and expects a frame count of three.
 */
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

using testing_support::HeadlessEngine;

TEST_F(HeadlessEngine, Smoke) {
  Step(3);
  EXPECT_EQ(platform::Time::frameCount(), 3);
}
