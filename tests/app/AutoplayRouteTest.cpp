// The bot's way to a spot: around a wall on the walkable area, and the
// notice that it makes no headway towards a spot it cannot reach.
#include "app/AutoplayRoute.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshSurface.h"
#include "player/PlayerController.h"
#include "support/NavScene.h"
#include "support/PlayerScene.h"

namespace {

using platform::Vector3;

class AutoplayRouteTest : public testing_support::PlayerScene {
 protected:
  // Ground around the keeper with a wall across the way north, open at its east end.
  void BuildWalledGround(bool closed) {
    testing_support::AddGround({0, 0}, {16, 16});
    testing_support::AddWall({-1.0f, 1.0f, 3.0f}, {10.0f, 2.0f, 0.6f});
    if (closed) {
      // A box of walls round the far side instead: nothing gets in.
      testing_support::AddWall({4.5f, 1.0f, 5.0f}, {0.6f, 2.0f, 4.6f});
      testing_support::AddWall({-5.5f, 1.0f, 5.0f}, {0.6f, 2.0f, 4.6f});
      testing_support::AddWall({-0.5f, 1.0f, 7.0f}, {10.6f, 2.0f, 0.6f});
    }
    auto& surface = platform::GameObject::Create("Surface").AddComponent<platform::NavMeshSurface>();
    surface.settings().agentRadius = 0.35f;  // the keeper's own radius, as in the zones
    Step();
    ASSERT_TRUE(surface.BuildNavMesh());
  }
  Vector3 At() const { return Player().transform().position(); }
  static float Flat(const Vector3& a, const Vector3& b) { return glm::length(platform::Vector2(a.x - b.x, a.z - b.z)); }
};

TEST_F(AutoplayRouteTest, WalksRoundAWallThatAStraightLineWouldStopAt) {
  BuildWalledGround(false);
  const Vector3 target(0.0f, 0.0f, 5.0f);
  const float yaw = StickSteering::MainCameraYaw();

  // Straight at it, the keeper ends up pressed against the wall.
  StepUntil(60 * 6, [&] {
    stick.Hold(StickSteering::StickFor(glm::normalize(platform::Vector2(target.x - At().x, target.z - At().z)), yaw));
    return false;
  });
  stick.LetGo();
  ASSERT_GT(Flat(At(), target), 1.5f) << "the wall is in the way";

  Teleport(Vector3(0.0f));
  Step();
  AutoplayRoute route;
  const bool arrived =
      StepUntil(60 * 12, [&] { return route.Steer(stick, At(), target, 0.3f, yaw, platform::Time::time()); });
  EXPECT_TRUE(arrived) << "at (" << At().x << ", " << At().z << ")";
  EXPECT_FALSE(route.IsStuck());
  EXPECT_EQ(stick.Value(), platform::Vector2(0.0f)) << "let go on arrival";
}

TEST_F(AutoplayRouteTest, ASpotNobodyCanReachIsNoticedAfterAFewSecondsWithoutHeadway) {
  BuildWalledGround(true);
  const Vector3 target(0.0f, 0.0f, 5.0f);
  const float yaw = StickSteering::MainCameraYaw();
  AutoplayRoute route;
  const float start = platform::Time::time();
  const bool stuck = StepUntil(60 * 20, [&] {
    route.Steer(stick, At(), target, 0.3f, yaw, platform::Time::time());
    return route.IsStuck();
  });
  EXPECT_TRUE(stuck);
  EXPECT_GE(platform::Time::time() - start, AutoplayRoute::StuckSeconds) << "not before it had time to try";
  EXPECT_GT(Flat(At(), target), 1.0f);
}

}  // namespace
