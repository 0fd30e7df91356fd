// The joystick steering that play tests and the autoplay bot walk the keeper
// with, driving the real player under cameras turned every way.
#include "app/StickSteering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/Transform.h"
#include "player/PlayerController.h"
#include "support/PlayerScene.h"

namespace {

using platform::Vector2;
using platform::Vector3;

// The first test steers the real player through the fixture's stick until it reports arrival,
// tracking how far the walk strays from a straight line. The second needs no player: it reads the
// stick's deflection from fixed positions.
class StickSteeringTest : public testing_support::PlayerScene {};

TEST_F(StickSteeringTest, WalksStraightToTheTargetWhateverTheCameraYaw) {
  struct Case {
    float cameraYaw;
    Vector3 target;
  };
  const Case cases[] = {
      {0.0f, {3.0f, 0.0f, 4.0f}},    {90.0f, {3.0f, 0.0f, 4.0f}},  {-45.0f, {-5.0f, 0.0f, 1.0f}},
      {180.0f, {0.0f, 0.0f, -6.0f}}, {30.0f, {2.0f, 0.0f, -2.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("camera yaw " + std::to_string(c.cameraYaw));
    RespawnPlayer(c.cameraYaw);
    Step();
    const Vector3 start = Player().transform().position();
    const Vector2 line = glm::normalize(Vector2(c.target.x - start.x, c.target.z - start.z));
    float furthestOffLine = 0.0f;
    // The yaw is read once, before the walk, so every step steers by the same camera angle.
    const float yaw = StickSteering::MainCameraYaw();
    const bool arrived = StepUntil(60 * 5, [&] {
      const Vector3 at = Player().transform().position();
      const Vector2 offset(at.x - start.x, at.z - start.z);
      // The cross product with a unit vector is the sideways distance from the line: with line
      // (0.6, 0.8), an offset of (3, 0) is 3 x 0.8 = 2.4 off it.
      furthestOffLine = std::max(furthestOffLine, std::abs(offset.x * line.y - offset.y * line.x));
      return stick.SteerTowards(at, c.target, yaw, 0.1f);
    });
    EXPECT_TRUE(arrived);
    EXPECT_EQ(stick.Value(), Vector2(0.0f)) << "let go on arrival";
    EXPECT_LT(furthestOffLine, 0.05f) << "a straight line, not a curve or a zigzag";
    // Ten steps with the stick let go leave time for any drift past the target to show.
    Step(10);
    const Vector3 end = Player().transform().position();
    EXPECT_LT(glm::length(Vector2(end.x - c.target.x, end.z - c.target.z)), 0.15f) << "stops there";
  }
}

TEST_F(StickSteeringTest, EasesOffNearTheTargetAndKeepsFullDeflectionFarAway) {
  struct Case {
    float distance;
    float deflection;
  };
  const Case cases[] = {{5.0f, 1.0f}, {StickSteering::EaseDistance, 1.0f}, {0.3f, 0.5f}};
  for (const Case& c : cases) {
    StickSteering steering;
    // The heights differ by 2 on purpose: at 0.3 along the ground the true distance is about 2.02,
    // yet half deflection is expected, so height must not count.
    EXPECT_FALSE(steering.SteerTowards(Vector3(1.0f, 2.0f, 1.0f), Vector3(1.0f, 0.0f, 1.0f + c.distance), 0.0f, 0.1f))
        << c.distance;
    EXPECT_NEAR(glm::length(steering.Value()), c.deflection, 1e-5f) << c.distance;
  }
}

}  // namespace
