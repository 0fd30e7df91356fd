/*
 * Walks an agent to a target in a headless engine and checks what its tracker does on arrival: it
 * reports the destination reached, switches itself off and still turns the agent to the target's
 * facing. The tests share one scene with the agent at x -5 and the target at x 5. Apart from the
 * idle case, a test hands the tracker a transform, steps frames until arrival, then measures
 * rotation over a known time.
 */
#include "agents/NavAgentTracker.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "support/HeadlessEngine.h"
#include "support/NavScene.h"

using platform::GameObject;
using platform::NavMeshAgent;
using platform::Quaternion;
using platform::Vector3;

namespace {

class TrackerTest : public testing_support::HeadlessEngine {
 protected:
  // The ground is added before BuildNavMesh so that the bake picks it up, and the agent is given
  // the same 0.4 radius the surface is baked for.
  TrackerTest() {
    auto& surface = Create("Zone").AddComponent<platform::NavMeshSurface>();
    surface.settings().agentRadius = 0.4f;
    testing_support::AddGround({0, 0}, {30, 20});
    surface.BuildNavMesh();
    GameObject& o = Create("Staff");
    o.transform().SetPosition({-5, 0, 0});
    agent = &o.AddComponent<NavMeshAgent>();
    agent->SetRadius(0.4f);
    // Three times the 240 degrees a second of the arrival turn, so the agent is already facing its
    // walk when it arrives.
    agent->SetAngularSpeed(720.0f);
    tracker = &o.AddComponent<NavAgentTracker>();
    point = &Create("Point");
    point->transform().SetPosition({5, 0, 0});
    point->transform().SetEulerAngles({0, 180, 0});  // facing -z; the walk ends facing +x
  }
  // An unsigned angle in degrees: about 90 at the end of the walk, 0 once the two facings agree.
  float AngleToPoint() const {
    return platform::math::Angle(agent->transform().rotation(), point->transform().rotation());
  }

  NavMeshAgent* agent = nullptr;
  NavAgentTracker* tracker = nullptr;
  GameObject* point = nullptr;
};

TEST_F(TrackerTest, SwitchesItselfOffWithNothingToTrack) {
  Step(2);
  EXPECT_FALSE(tracker->enabled());
}

TEST_F(TrackerTest, OnArrivalTurnsToThePointsFacingAtItsTurnSpeedThenSwitchesOff) {
  tracker->SetDestination(point->transform());
  EXPECT_TRUE(tracker->enabled());
  EXPECT_FALSE(tracker->DestinationReached());
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return tracker->DestinationReached(); }));
  EXPECT_FALSE(tracker->enabled()) << "off once arrived";
  // Both later checks count from this angle, so it is read in the arrival frame, before time is
  // advanced.
  const float angle = AngleToPoint();
  ASSERT_GT(angle, 60.0f) << "arrived facing its walk, not yet the point";
  Advance(0.25f);
  // 240 × 0.25 is 60 degrees. The tolerance of 6 is one and a half frames of turning at 4 degrees
  // a frame.
  EXPECT_NEAR(angle - AngleToPoint(), NavAgentTracker::ArrivalTurnSpeed * 0.25f, 6.0f)
      << "turning at 240 degrees a second";
  // This alone is long enough for the whole angle, so the quarter second already spent is margin.
  Advance(angle / NavAgentTracker::ArrivalTurnSpeed);
  EXPECT_LT(AngleToPoint(), 0.1f);
  EXPECT_TRUE(tracker->DestinationReached());
}

TEST_F(TrackerTest, ANewDestinationStopsTheArrivalTurn) {
  tracker->SetDestination(point->transform());
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return tracker->DestinationReached(); }));
  GameObject& next = Create("Next");
  // Straight towards +z from the first point, whose facing is -z: the sign of the dot product
  // below tells the new walk from a leftover turn.
  next.transform().SetPosition({5, 0, 8});
  tracker->SetDestination(next.transform());
  EXPECT_FALSE(tracker->DestinationReached());
  Advance(0.1f);
  // Facing its new walk towards +z, not turning on to the first point's -z.
  EXPECT_GT(glm::dot(agent->transform().forward(), Vector3(0, 0, 1)), 0.0f);
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return tracker->DestinationReached(); }));
  Advance(1.0f);
  EXPECT_LT(platform::math::Angle(agent->transform().rotation(), next.transform().rotation()), 0.1f);
}

TEST_F(TrackerTest, DestroyingTheTrackerEndsItsTurn) {
  tracker->SetDestination(point->transform());
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return tracker->DestinationReached(); }));
  // One frame of a turn that needs about 0.375 s, so the tracker is destroyed in the middle of it.
  Step();
  platform::Destroy(*tracker);
  Step();
  // Read a frame after Destroy, once the removal has taken effect. The turn outlives enabled()
  // going false but must not outlive the component.
  const Quaternion frozen = agent->transform().rotation();
  Advance(1.0f);
  EXPECT_LT(platform::math::Angle(frozen, agent->transform().rotation()), 1e-3f);
}

}  // namespace
