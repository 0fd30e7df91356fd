/*
 * Checks when an agent counts as arrived, on a ground where two staggered walls force a winding
 * route from x -10 to x 10. The helper is asked while the path is still pending, during the walk,
 * at its end, and for an agent that was never given a destination.
 */
#include "agents/NavAgentUtils.h"

#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "support/HeadlessEngine.h"
#include "support/NavScene.h"

using platform::NavMeshAgent;
using platform::Vector3;

namespace {

class ArrivalTest : public testing_support::HeadlessEngine {
 protected:
  ArrivalTest() {
    auto& surface = Create("Zone").AddComponent<platform::NavMeshSurface>();
    surface.settings().agentRadius = 0.4f;
    testing_support::AddGround({0, 0}, {30, 20});
    // Two walls to weave between: the first open at the north end, the second at the south.
    testing_support::AddWall({-3, 1, -2}, {1, 2, 16});  // z -10 .. 6
    testing_support::AddWall({4, 1, 2}, {1, 2, 16});    // z -6 .. 10
    surface.BuildNavMesh();
    GameObject& o = Create("Visitor");
    o.transform().SetPosition({-10, 0, 0});
    agent = &o.AddComponent<NavMeshAgent>();
    agent->SetRadius(0.4f);
    agent->SetStoppingDistance(0.5f);
  }
  using GameObject = platform::GameObject;
  // Half of the 1 m wall thickness is tested in x. In z only the open end matters, since the other
  // ends lie at z -10 and z 10.
  static bool InsideWall(const Vector3& p) {
    const bool first = std::abs(p.x + 3.0f) < 0.5f && p.z < 6.0f;
    const bool second = std::abs(p.x - 4.0f) < 0.5f && p.z > -6.0f;
    return first || second;
  }
  NavMeshAgent* agent = nullptr;
};

TEST_F(ArrivalTest, AnAgentWalksAroundTwoObstaclesAndArrivesWithinItsStoppingDistance) {
  const Vector3 goal(10, 0, 0);
  agent->SetDestination(goal);
  // Asked before a single frame has run, when no distance along the path is known yet.
  EXPECT_FALSE(NavAgentUtils::IsDestinationReached(*agent)) << "a path still being planned is not an arrival";
  float travelled = 0.0f;
  Vector3 last = agent->transform().position();
  const bool arrived = StepUntil(60 * 20, [&] {
    const Vector3 p = agent->transform().position();
    EXPECT_FALSE(InsideWall(p)) << "walked through a wall at " << p.x << ", " << p.z;
    travelled += glm::length(p - last);
    last = p;
    return NavAgentUtils::IsDestinationReached(*agent);
  });
  ASSERT_TRUE(arrived);
  EXPECT_LE(glm::length(agent->transform().position() - goal), 0.5f + 0.05f);
  // Roughly 9 to the first gap, 14 across to the second and 9 to the goal, plus the way round the
  // wall ends.
  EXPECT_GT(travelled, 30.0f) << "the weave is much longer than the straight 20";
}

TEST_F(ArrivalTest, IsNotReachedWhileFartherThanTheStoppingDistance) {
  agent->SetDestination({10, 0, 0});
  // Long enough for the path to be planned but not walked, so the answer below rests on the
  // distance and not on a pending path.
  Advance(2.0f);
  EXPECT_FALSE(agent->pathPending());
  EXPECT_GT(agent->remainingDistance(), agent->stoppingDistance());
  EXPECT_FALSE(NavAgentUtils::IsDestinationReached(*agent));
}

TEST_F(ArrivalTest, IsReachedByAnAgentWithNowhereToGo) {
  // No destination was set, and the answer is still true: callers that mean a finished walk have
  // to set a destination first.
  Step();
  EXPECT_TRUE(NavAgentUtils::IsDestinationReached(*agent));
}

}  // namespace
