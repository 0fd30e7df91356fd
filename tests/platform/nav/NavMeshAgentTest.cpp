/*
 * Lays out small worlds of ground and walls, builds a navigation mesh over them and lets agents
 * walk while the engine is stepped, checking where they end up and what they report on the way.
 * The usual order is geometry, BuildNavMesh, Spawn, SetDestination; the path itself is planned in
 * a later step, so a test has to step before it looks at distances. Movement is simulated, so
 * positions are compared within tolerances and waits have a time limit. The crowd's counters come
 * from the shared NavMesh::Get().
 */
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/Camera.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessEngine.h"
#include "support/NavScene.h"

using platform::GameObject;
using platform::NavMesh;
using platform::NavMeshAgent;
using platform::NavMeshSurface;
using platform::Vector3;
using testing_support::AddGround;
using testing_support::AddWall;

namespace {

class Agents : public testing_support::HeadlessEngine {
 protected:
  Agents() {
    surface = &Create("Zone").AddComponent<NavMeshSurface>();
    // Must match the radius given in Spawn. The mesh ends this far from walls and ground edges,
    // and tests count on it, for example when an agent halts at 10 - 0.4.
    surface->settings().agentRadius = 0.4f;
  }
  NavMeshAgent& Spawn(const Vector3& at, const std::string& name = "Agent") {
    GameObject& o = Create(name);
    // Placed before the agent component is added, so that it starts out here and not at the
    // origin.
    o.transform().SetPosition(at);
    auto& agent = o.AddComponent<NavMeshAgent>();
    agent.SetRadius(0.4f);
    return agent;
  }
  static bool Arrived(const NavMeshAgent& a) {
    // While a path is pending the distance is not trusted, so an agent that has just been given a
    // destination does not count as arrived. One whose path was reset does: nothing is pending and
    // its distance is 0.
    return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance();
  }
  static float Flat(const Vector3& a, const Vector3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
  bool WalkUntilArrived(NavMeshAgent& a, float maxSeconds) {
    // Sixty steps make a second, so 10 seconds allow 600 steps.
    return StepUntil(static_cast<int>(maxSeconds * 60.0f), [&] { return Arrived(a); });
  }

  // Twenty agents from one side of a wall to the other through a gap three
  // wide: whether all arrive, and how long each stood stuck at worst.
  bool TwentyThroughOneGap(std::vector<float>& worstStuck) {
    AddGround({0, 0}, {34, 24});
    // Agent centres keep 0.4 from either wall, which leaves them 3 - 0.8 = 2.2 of the gap.
    AddWall({0, 1, -6.75f}, {1, 2, 10.5f});  // z -12 .. -1.5
    AddWall({0, 1, 6.75f}, {1, 2, 10.5f});   // z 1.5 .. 12: a gap three wide
    if (!surface->BuildNavMesh()) return false;
    struct Walker {
      NavMeshAgent* agent;
      float stuck = 0.0f;
      float worstStuck = 0.0f;
    };
    std::vector<Walker> walkers;
    for (int i = 0; i < 20; ++i) {
      const float row = static_cast<float>(i / 5);
      const float column = static_cast<float>(i % 5);
      // Four rows of five, with the same layout at the goal: i = 7 gives row 1 and column 2, so it
      // walks from x = -11.5 to x = 8.5 at z = 0.
      NavMeshAgent& a = Spawn({-13.0f + row * 1.5f, 0, -4.0f + column * 2.0f});
      a.SetStoppingDistance(0.3f);
      a.SetDestination({7.0f + row * 1.5f, 0, -4.0f + column * 2.0f});
      walkers.push_back({&a});
    }
    const float dt = 1.0f / 60.0f;
    const bool all = StepUntil(60 * 45, [&] {
      bool done = true;
      for (Walker& w : walkers) {
        if (Arrived(*w.agent)) continue;
        done = false;
        // A frame at 0.1 or faster sets the time back to 0, so worstStuck is the longest unbroken
        // standstill and not the sum. Waiting for the first plan counts as well.
        w.stuck = glm::length(w.agent->velocity()) < 0.1f ? w.stuck + dt : 0.0f;
        w.worstStuck = std::max(w.worstStuck, w.stuck);
      }
      return done;
    });
    worstStuck.clear();
    for (const Walker& w : walkers) worstStuck.push_back(w.worstStuck);
    return all;
  }
  // The zone camera's kind of view (orthographic, 45° down) centred on `at`.
  void LookAt(const Vector3& at, float halfHeight = 5.0f) {
    GameObject& eye = Create("Main Camera");
    eye.transform().SetPosition(at + Vector3(0.0f, 10.0f, -10.0f));
    eye.transform().SetRotation(platform::math::Euler({45.0f, 0.0f, 0.0f}));
    eye.AddComponent<platform::Camera>().orthographicSize = halfHeight;
  }

  NavMeshSurface* surface = nullptr;
};

TEST_F(Agents, WalksToItsDestinationAndHaltsWithinTheStoppingDistance) {
  AddGround({0, 0}, {30, 10});
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent& agent = Spawn({-10, 0, 0});
  agent.SetStoppingDistance(0.5f);
  const Vector3 goal(10, 0, 0);
  ASSERT_TRUE(agent.SetDestination(goal));
  EXPECT_TRUE(agent.pathPending()) << "planning takes until the crowd's next step";
  ASSERT_TRUE(WalkUntilArrived(agent, 10.0f));
  const float left = Flat(agent.transform().position(), goal);
  EXPECT_LE(left, 0.5f + 0.05f);
  EXPECT_GT(left, 0.3f) << "it stops at the stopping distance rather than walking on to the point";
  Advance(2.0f);
  EXPECT_NEAR(Flat(agent.transform().position(), goal), left, 0.05f) << "and stays there";
  EXPECT_LT(glm::length(agent.velocity()), 0.05f);
}

TEST_F(Agents, TakesTheShorterWayOnceAWallIsRemovedAndTheMeshRebuilt) {
  AddGround({0, 0}, {30, 20});
  AddWall({0, 1, -6.5f}, {1, 2, 7});                 // z -10 .. -3
  AddWall({0, 1, 5.5f}, {1, 2, 5});                  // z 3 .. 8, leaving a way round at the far end
  GameObject& gate = AddWall({0, 1, 0}, {1, 2, 6});  // z -3 .. 3
  ASSERT_TRUE(surface->BuildNavMesh());
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 3; ++i) {
    agents.push_back(&Spawn({-8, 0, -1.5f + 1.5f * static_cast<float>(i)}));
    agents.back()->SetDestination({8, 0, -1.5f + 1.5f * static_cast<float>(i)});
  }
  // A sixth of a second, so hardly any of the way is walked. Round the wall's end near z = 8 the
  // middle agent has about 11.3 to go on either side, over 22 in all; straight through the gate it
  // is 16. The bounds 20 and 17 tell the two apart.
  Step(10);
  for (NavMeshAgent* a : agents) EXPECT_GT(a->remainingDistance(), 20.0f) << "the way round the far end";

  gate.SetActive(false);
  // The destinations are not set again, so a shorter distance after this can only come from
  // replanning on the new mesh.
  ASSERT_TRUE(surface->BuildNavMesh());
  Step(10);
  for (NavMeshAgent* a : agents) EXPECT_LT(a->remainingDistance(), 17.0f) << "replanned through the opening";
  // Taken in each step, because the end position says nothing about the route. The way round
  // passes z = 8, while the opening ends at z = 3.
  float highestZ = -100.0f;
  const bool all = StepUntil(60 * 10, [&] {
    for (NavMeshAgent* a : agents) highestZ = std::max(highestZ, a->transform().position().z);
    return std::all_of(agents.begin(), agents.end(), [](NavMeshAgent* a) { return Arrived(*a); });
  });
  EXPECT_TRUE(all);
  EXPECT_LT(highestZ, 3.5f) << "none went round by the far end";
}

TEST_F(Agents, TwentyAgentsThroughOneGapAllArriveAndNoneStaysStuck) {
  std::vector<float> worstStuck;
  EXPECT_TRUE(TwentyThroughOneGap(worstStuck)) << "every agent arrives";
  for (size_t i = 0; i < worstStuck.size(); ++i) EXPECT_LT(worstStuck[i], 3.0f) << "agent " << i;
}

TEST_F(Agents, OutOfTheCamerasViewTwentyAgentsStillGetThroughOneGap) {
  // The ground ends at x = 17, far outside this view. The count of 0 seen agents confirms that the
  // run covered unseen steering.
  LookAt({200, 0, 0});
  std::vector<float> worstStuck;
  EXPECT_TRUE(TwentyThroughOneGap(worstStuck)) << "every agent arrives";
  EXPECT_EQ(NavMesh::Get().seenAgentCount(), 0u) << "the camera looks elsewhere";
  for (size_t i = 0; i < worstStuck.size(); ++i) EXPECT_LT(worstStuck[i], 3.0f) << "agent " << i;
}

TEST_F(Agents, AgentsInTheCamerasViewCountAsSeenAndAllDoWithoutACamera) {
  AddGround({0, 0}, {140, 10});
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent& near = Spawn({0, 0, 0});
  NavMeshAgent& far = Spawn({60, 0, 0});
  near.SetDestination({2, 0, 0});
  far.SetDestination({62, 0, 0});
  Step(2);
  EXPECT_EQ(NavMesh::Get().seenAgentCount(), 2u) << "nobody looks: everyone is steered in full";
  // The view is ten units high, so the agent at x = 60 is well outside until it is warped to x =
  // 3.
  LookAt({0, 0, 0});
  Step();
  EXPECT_EQ(NavMesh::Get().seenAgentCount(), 1u);
  far.Warp({3, 0, 0});
  Step();
  EXPECT_EQ(NavMesh::Get().seenAgentCount(), 2u) << "walked into the picture";
}

TEST_F(Agents, ADestinationOffTheMeshLeadsToTheNearestPointOnIt) {
  AddGround({0, 0}, {20, 10});
  AddWall({5, 1, 0}, {2, 2, 2});
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent& agent = Spawn({-5, 0, 0});
  ASSERT_TRUE(agent.SetDestination({30, 0, 0}));  // beyond the east edge at x = 10
  ASSERT_TRUE(WalkUntilArrived(agent, 15.0f));
  // The ground ends at x = 10 and the mesh one agent radius before it, at 9.6.
  EXPECT_NEAR(agent.transform().position().x, 10.0f - 0.4f, 0.35f);

  ASSERT_TRUE(agent.SetDestination({5, 0, 0}));  // inside the block
  ASSERT_TRUE(WalkUntilArrived(agent, 10.0f));
  const Vector3 p = agent.transform().position();
  // The block reaches 1 from its centre in x and z, so the larger of the two offsets exceeds 1
  // only outside it. The mesh begins at 1 + 0.4 = 1.4, within the 1.8 allowed below.
  EXPECT_GT(std::max(std::abs(p.x - 5.0f), std::abs(p.z)), 1.0f) << "outside the block";
  EXPECT_LT(Flat(p, {5, 0, 0}), 1.8f) << "next to it";
}

TEST_F(Agents, AnUnreachableDestinationLeadsToTheReachablePointNearestToIt) {
  AddGround({0, 0}, {20, 10});
  AddGround({30, 0}, {10, 10});  // an island, no way across
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent& agent = Spawn({-5, 0, 0});
  // This point lies on the mesh of the island, so it is not a matter of finding the nearest mesh.
  // The path ends at x = 9.6 instead, is marked partial, and destination() then returns that end
  // and not the point asked for.
  ASSERT_TRUE(agent.SetDestination({30, 0, 0}));
  ASSERT_TRUE(WalkUntilArrived(agent, 15.0f));
  EXPECT_TRUE(agent.isPathPartial());
  EXPECT_NEAR(agent.transform().position().x, 10.0f - 0.4f, 0.35f);
  EXPECT_LT(agent.destination().x, 10.0f) << "the destination is the reachable end";
}

TEST_F(Agents, ADestinationSetBeforeAnyMeshIsWalkedOnceTheMeshIsBuilt) {
  AddGround({0, 0}, {20, 10});
  NavMeshAgent& agent = Spawn({-5, 0, 0});
  // Accepted without a mesh and kept as pending, which also keeps Arrived false. The build below
  // puts the agent on the mesh at once, before another step.
  EXPECT_TRUE(agent.SetDestination({5, 0, 0}));
  Step(5);
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_TRUE(agent.pathPending());
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(agent.isOnNavMesh());
  ASSERT_TRUE(WalkUntilArrived(agent, 10.0f));
  EXPECT_LT(Flat(agent.transform().position(), {5, 0, 0}), 0.1f);
}

TEST_F(Agents, KeepsWalkingAcrossARebuild) {
  AddGround({0, 0}, {30, 10});
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent& agent = Spawn({-10, 0, 0});
  agent.SetDestination({10, 0, 0});
  Advance(2.0f);
  const Vector3 before = agent.transform().position();
  const Vector3 velocity = agent.velocity();
  ASSERT_GT(glm::length(velocity), 2.0f);
  // Rebuilt in mid-walk. In the single step that follows, moving 0.2 would take a speed of 12, so
  // the bound tells a jump from walking.
  ASSERT_TRUE(surface->BuildNavMesh());
  Step();
  EXPECT_LT(Flat(agent.transform().position(), before), 0.2f) << "no jump";
  EXPECT_GT(glm::length(agent.velocity()), 2.0f) << "no halt";
  EXPECT_TRUE(WalkUntilArrived(agent, 10.0f));
}

TEST_F(Agents, WarpMovesAtOnceAndClearsThePath) {
  AddGround({0, 0}, {20, 10});
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent& agent = Spawn({-5, 0, 0});
  agent.SetDestination({5, 0, 0});
  Step(10);
  // The position changes without a step. The 30 steps further down show that the old destination
  // is forgotten and does not pull the agent away again.
  ASSERT_TRUE(agent.Warp({2, 0, 3}));
  EXPECT_LT(Flat(agent.transform().position(), {2, 0, 3}), 1e-3f);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
  Step(30);
  EXPECT_LT(Flat(agent.transform().position(), {2, 0, 3}), 0.05f) << "stays where it was put";
  EXPECT_FALSE(agent.Warp({50, 0, 0})) << "no mesh there";
}

TEST_F(Agents, MovingTheObjectFromOutsideCarriesOnFromTheNewSpot) {
  AddGround({0, 0}, {30, 10});
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent& agent = Spawn({-10, 0, 0});
  agent.SetDestination({10, 0, 0});
  Step(10);
  // Unlike Warp, writing the transform keeps the destination: the next step takes over the new
  // position, and the agent walks on from there instead of being put back on its old line.
  agent.transform().SetPosition({5, 0, 2});
  Step();
  EXPECT_LT(Flat(agent.transform().position(), {5, 0, 2}), 0.2f);
  EXPECT_TRUE(agent.hasPath() || agent.pathPending());
  ASSERT_TRUE(WalkUntilArrived(agent, 5.0f));
  EXPECT_LT(Flat(agent.transform().position(), {10, 0, 0}), 0.1f);
}

TEST_F(Agents, ResetPathBrakesToAHalt) {
  AddGround({0, 0}, {30, 10});
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent& agent = Spawn({-10, 0, 0});
  agent.SetDestination({10, 0, 0});
  Advance(2.0f);
  // Path and distance are cleared at once, but the agent still needs time to brake, so its resting
  // place is read one second later.
  agent.ResetPath();
  EXPECT_FALSE(agent.pathPending());
  EXPECT_FLOAT_EQ(agent.remainingDistance(), 0.0f);
  Advance(1.0f);
  const Vector3 rest = agent.transform().position();
  EXPECT_LT(glm::length(agent.velocity()), 0.01f);
  Advance(1.0f);
  EXPECT_LT(Flat(agent.transform().position(), rest), 0.01f);
}

TEST_F(Agents, AStoppedAgentHoldsItsPlaceAndKeepsItsPath) {
  AddGround({0, 0}, {30, 10});
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent& agent = Spawn({-10, 0, 0});
  agent.SetDestination({10, 0, 0});
  Advance(1.0f);
  // In contrast to ResetPath the path survives, so walking on needs no new SetDestination.
  agent.SetStopped(true);
  Advance(1.0f);  // brakes
  const Vector3 held = agent.transform().position();
  Advance(2.0f);
  EXPECT_LT(Flat(agent.transform().position(), held), 0.02f);
  EXPECT_TRUE(agent.hasPath());
  agent.SetStopped(false);
  EXPECT_TRUE(WalkUntilArrived(agent, 10.0f));
}

TEST_F(Agents, ADisabledAgentStandsStillAndResumesWhenEnabled) {
  AddGround({0, 0}, {30, 10});
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent& agent = Spawn({-10, 0, 0});
  agent.SetDestination({10, 0, 0});
  Advance(1.0f);
  // Leaves the crowd at once, without braking, so the position can be compared exactly. The
  // component keeps its destination and takes it up again when enabled.
  agent.SetEnabled(false);
  const Vector3 held = agent.transform().position();
  Advance(2.0f);
  EXPECT_EQ(agent.transform().position(), held);
  EXPECT_EQ(NavMesh::Get().agentCount(), 0u);
  agent.SetEnabled(true);
  EXPECT_TRUE(WalkUntilArrived(agent, 10.0f));
  EXPECT_LT(Flat(agent.transform().position(), {10, 0, 0}), 0.1f);
}

TEST_F(Agents, TurnsToFaceItsVelocityAtItsAngularSpeed) {
  AddGround({0, 0}, {30, 10});
  ASSERT_TRUE(surface->BuildNavMesh());
  NavMeshAgent& agent = Spawn({0, 0, 0});
  // Turning right round takes 180 / 90 = 2 seconds. After half a second at most 45 degrees are
  // done, with 2 allowed for slack; after three in all it must face within about 8 degrees, where
  // the dot product passes 0.99.
  agent.SetAngularSpeed(90.0f);
  agent.transform().SetRotation(platform::math::LookRotation({-1, 0, 0}));
  agent.SetDestination({10, 0, 0});  // behind it
  Step();
  const platform::Quaternion start = agent.transform().rotation();
  Advance(0.5f);
  EXPECT_LE(platform::math::Angle(start, agent.transform().rotation()), 90.0f * 0.5f + 2.0f);
  Advance(2.5f);
  EXPECT_GT(glm::dot(agent.transform().forward(), Vector3(1, 0, 0)), 0.99f);
}

TEST_F(Agents, AnImportantAgentKeepsItsLineWhileOthersStepAside) {
  // The same crossing twice: a walker passes through a file of walkers coming
  // the other way, first as their equal, then as the more important one.
  auto deviation = [this](int priority) {
    // Zone stays because surface points to a component on it. The step afterwards lets the
    // destroyed objects go before the new ground is laid and built.
    for (const auto& root : engine->Scenes().ActiveScene().RootObjects()) {
      if (root->Name() != "Zone") platform::Destroy(*root);
    }
    Step();
    AddGround({0, 0}, {40, 8});
    EXPECT_TRUE(surface->BuildNavMesh());
    NavMeshAgent& walker = Spawn({-12, 0, 0}, "Walker");
    // A lower number is more important: 0 goes before the others, which are left at the default
    // and so are equals at 50.
    walker.SetAvoidancePriority(priority);
    walker.SetDestination({12, 0, 0});
    for (int i = 0; i < 4; ++i) {
      NavMeshAgent& other = Spawn({6.0f + 1.2f * static_cast<float>(i), 0, 0}, "Other");
      other.SetDestination({-14.0f + 1.2f * static_cast<float>(i), 0, 0});
    }
    float worst = 0.0f;
    StepUntil(60 * 12, [&] {
      worst = std::max(worst, std::abs(walker.transform().position().z));
      return Arrived(walker);
    });
    EXPECT_TRUE(Arrived(walker));
    return worst;
  };
  const float asEqual = deviation(50);
  const float asImportant = deviation(0);
  EXPECT_LT(asImportant, asEqual * 0.5f) << "as equal " << asEqual << ", as important " << asImportant;
}

TEST_F(Agents, TwoFilesMeetingHeadOnStepAsideInTurnsAndNobodyWalksThroughAnother) {
  AddGround({0, 0}, {40, 8});
  ASSERT_TRUE(surface->BuildNavMesh());
  std::vector<NavMeshAgent*> walkers;
  for (int i = 0; i < 12; ++i) {
    // Walkers 0 to 5 start on the left and 6 to 11 on the right, in the same six lanes, so each
    // has one coming straight at it: 2 and 8 share lane -0.5.
    const float side = i < 6 ? -1.0f : 1.0f;
    const float lane = -2.5f + 1.0f * static_cast<float>(i % 6);
    NavMeshAgent& a = Spawn({side * 12.0f, 0, lane});
    a.SetStoppingDistance(0.3f);
    a.SetDestination({-side * 12.0f, 0, lane});
    walkers.push_back(&a);
  }
  float closest = 100.0f;
  size_t choices = 0;
  size_t counted = 0;
  const bool all = StepUntil(60 * 40, [&] {
    size_t walking = 0;
    size_t underWay = 0;
    for (size_t i = 0; i < walkers.size(); ++i) {
      walking += Arrived(*walkers[i]) ? 0 : 1;
      // Walkers still planning or within 4 units of their goal are left out, since they have
      // little or nothing to avoid and would distort the share.
      underWay += !walkers[i]->pathPending() && walkers[i]->remainingDistance() > 4.0f ? 1 : 0;
      for (size_t j = i + 1; j < walkers.size(); ++j)
        closest = std::min(closest, Flat(walkers[i]->transform().position(), walkers[j]->transform().position()));
    }
    if (underWay == walkers.size()) {
      // Everyone under way and short of the last stretch: they take turns at
      // choosing their way round the others, about half of them a step.
      choices += NavMesh::Get().avoidingAgentCount();
      // Adds 12 in each step measured, which makes choices / counted the share of walkers that
      // chose their way in an average step.
      counted += walkers.size();
    }
    return walking == 0;
  });
  EXPECT_TRUE(all) << "both files get through";
  // Two agents touch when their centres are 2 * 0.4 = 0.8 apart; four fifths of that, 0.64, is the
  // closest allowed.
  EXPECT_GT(closest, 0.8f * 2.0f * 0.4f) << "two agents overlapped by more than a fifth of their width";
  // At least 720 samples, which also keeps the division below away from zero.
  ASSERT_GT(counted, 60u * walkers.size()) << "a second or more with everyone under way";
  const float share = static_cast<float>(choices) / static_cast<float>(counted);
  EXPECT_GT(share, 0.4f) << "too few choose their way";
  EXPECT_LT(share, 0.65f) << "they do not take turns";
}

TEST_F(Agents, TheCrowdGrowsForMoreAgents) {
  AddGround({0, 0}, {60, 60});
  ASSERT_TRUE(surface->BuildNavMesh());
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 150; ++i) {
    agents.push_back(
        &Spawn({-25.0f + static_cast<float>(i % 15) * 3.0f, 0, -25.0f + static_cast<float>(i / 15) * 3.0f}));
  }
  Step();
  EXPECT_GE(NavMesh::Get().crowdCapacity(), 150u);
  for (NavMeshAgent* a : agents) EXPECT_TRUE(a->isOnNavMesh());
  // The first agent joined before the crowd had to grow, so its walk shows that growing does not
  // lose earlier agents.
  agents.front()->SetDestination({25, 0, 25});
  EXPECT_TRUE(WalkUntilArrived(*agents.front(), 30.0f));
}

TEST_F(Agents, ASteadyCrowdStepAllocatesNothing) {
  AddGround({0, 0}, {40, 40});
  AddWall({0, 1, 0}, {4, 2, 4});
  ASSERT_TRUE(surface->BuildNavMesh());
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 20; ++i) {
    agents.push_back(&Spawn({-15.0f + static_cast<float>(i) * 1.5f, 0, -12}));
    agents.back()->SetDestination({15.0f - static_cast<float>(i) * 1.5f, 0, 12});
  }
  // Planning and the first growth of buffers may allocate, so they are given a second before
  // counting starts. The shortest way is 24 units, so the agents are still walking during the
  // second that counts unless they do 12 a second.
  Step(60);
  testing_support::AllocationCounter counter;
  Step(60);
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
