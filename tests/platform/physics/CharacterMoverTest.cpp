/*
 * Moves a character through scenes of box colliders and over a navigation mesh, and checks where
 * it comes to rest and what it reports touching. A test spawns the mover and then alternates Step,
 * which advances the engine by a frame, with SimpleMove, which takes a velocity; Walk does this
 * for a given time. The Mover fixture has no mesh, so colliders, ground height and walk bounds set
 * the limits there. MoverOnMesh builds a mesh with a hole that has no collider, so the mesh has to
 * do the holding back.
 */
#include "platform/physics/CharacterMover.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "support/HeadlessEngine.h"
#include "support/NavScene.h"

using platform::BoxCollider;
using platform::CharacterMover;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

class Mover : public testing_support::HeadlessEngine {
 protected:
  // The object is placed before the mover is added, so the component starts out at the right spot.
  // The position is the height of the feet: a mover spawned at y = 0 stands on the ground.
  CharacterMover& Spawn(const Vector3& at) {
    GameObject& o = Create("Player");
    o.transform().SetPosition(at);
    return o.AddComponent<CharacterMover>();
  }
  // Takes the full size, not half extents: a centre at x = 1.5 with a width of 1 puts the near
  // face at x = 1.
  BoxCollider& Solid(const Vector3& center, const Vector3& size, float yawDegrees = 0.0f) {
    GameObject& o = Create("Solid");
    o.transform().SetPosition(center);
    o.transform().SetEulerAngles({0, yawDegrees, 0});
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }
  // Steers for `seconds` at `velocity`, one SimpleMove per frame.
  void Walk(CharacterMover& mover, const Vector3& velocity, float seconds) {
    // Rounds to the nearest frame, so a product that falls just short of a whole number does not
    // lose one: 0.2 s gives 12 frames.
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Step();
      mover.SimpleMove(velocity);
    }
  }
};

TEST_F(Mover, FallsWithGravityAndLandsOnTheGround) {
  CharacterMover& mover = Spawn({0, 3, 0});
  Step();
  // Zero velocity still makes the mover fall, since SimpleMove adds gravity itself.
  mover.SimpleMove({0, 0, 0});
  EXPECT_FALSE(mover.isGrounded());
  EXPECT_LT(mover.transform().position().y, 3.0f);
  Walk(mover, {0, 0, 0}, 2.0f);
  EXPECT_TRUE(mover.isGrounded());
  // There is no floor collider in this scene; the mover settles at height 0 without one.
  EXPECT_FLOAT_EQ(mover.transform().position().y, 0.0f);
}

TEST_F(Mover, SlidesAlongAWallItWalksInto) {
  Solid({1.5f, 1, 0}, {1, 2, 20});  // face at x = 1
  CharacterMover& mover = Spawn({0, 0, 0});
  Walk(mover, {3, 0, 3}, 1.0f);
  const Vector3 p = mover.transform().position();
  // The position is the capsule's axis, so it stops one radius short of the face.
  EXPECT_NEAR(p.x, 1.0f - mover.radius(), 0.02f) << "held at the wall";
  EXPECT_NEAR(p.z, 3.0f, 0.1f) << "the motion along the wall is kept";
}

TEST_F(Mover, SlidesAlongATurnedWall) {
  // A wall turned 45 degrees; walking straight along +x runs into it.
  Solid({3, 1, 0}, {1, 2, 20}, 45.0f);
  CharacterMover& mover = Spawn({0, 0, 0});
  Walk(mover, {3, 0, 0}, 2.0f);
  const Vector3 p = mover.transform().position();
  // The wall runs along (1, 0, 1): pushed along the face, towards +z, and kept clear of it.
  EXPECT_GT(p.z, 0.5f);
  const Vector2 normal = glm::normalize(Vector2(-1, 1));  // the face the mover leans on
  // Distance along the normal from the wall's middle plane, less half its thickness. At the start
  // it is 3 / sqrt(2) - 0.5 = 1.62; leaning on the wall it comes down to the radius.
  const float faceDistance = glm::dot(Vector2(p.x, p.z) - Vector2(3, 0), normal) - 0.5f;
  EXPECT_NEAR(faceDistance, mover.radius(), 0.03f);
}

TEST_F(Mover, DoesNotTunnelThroughAThinWallAtSpeed) {
  Solid({1, 1, 0}, {0.05f, 2, 10});
  CharacterMover& mover = Spawn({0, 0, 0});
  // At 60 frames a second this is 0.67 units a frame against a wall 0.05 thick, so testing just
  // the end point of a move could miss the wall.
  Walk(mover, {40, 0, 0}, 0.5f);
  EXPECT_LT(mover.transform().position().x, 1.0f);
}

TEST_F(Mover, StopsInACornerOfTwoWalls) {
  Solid({1.5f, 1, 0}, {1, 2, 4});
  Solid({0, 1, 1.5f}, {4, 2, 1});
  CharacterMover& mover = Spawn({0, 0, 0});
  // Pushing clear of one wall must not push the mover into the other, so both distances have to
  // hold at once.
  Walk(mover, {3, 0, 3}, 1.0f);
  const Vector3 p = mover.transform().position();
  EXPECT_NEAR(p.x, 1.0f - mover.radius(), 0.02f);
  EXPECT_NEAR(p.z, 1.0f - mover.radius(), 0.02f);
}

// One box to walk into: its full height and whether the mover is expected to end up on top.
struct StepCase {
  const char* name;
  float boxHeight;
  bool climbs;
};

// Adds a parameter to the Mover fixture, so that Spawn, Solid and Walk can be used in a TEST_P.
class MoverSteps : public Mover, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MoverSteps, ClimbsOnlyStepsWithinItsStepOffset) {
  const StepCase& c = GetParam();
  // Raised by half its height, so the box stands on the ground at 0 and its top is at boxHeight.
  // The near face is at x = 1.
  Solid({2, c.boxHeight * 0.5f, 0}, {2, c.boxHeight, 4});
  CharacterMover& mover = Spawn({0, 0, 0});
  Walk(mover, {3, 0, 0}, 1.0f);
  const Vector3 p = mover.transform().position();
  if (c.climbs) {
    EXPECT_GT(p.x, 1.5f) << c.name;
    EXPECT_NEAR(p.y, c.boxHeight, 1e-3f) << c.name;
  } else {
    EXPECT_NEAR(p.x, 1.0f - mover.radius(), 0.02f) << c.name;
    EXPECT_NEAR(p.y, 0.0f, 1e-3f) << c.name;
  }
}

// The case name becomes part of the test name, so it must be unique and hold nothing but letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MoverSteps,
                         ::testing::Values(StepCase{"kerb", 0.2f, true}, StepCase{"knee_high_block", 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Mover, StepsDownAndKeepsItsFooting) {
  Solid({0, 0.1f, 0}, {2, 0.2f, 2});
  CharacterMover& mover = Spawn({0, 0.2f, 0});
  // Lets the mover settle on the box first, so the check below starts from firm footing at 0.2.
  Walk(mover, {0, 0, 0}, 0.2f);
  ASSERT_TRUE(mover.isGrounded());
  Walk(mover, {3, 0, 0}, 1.0f);
  EXPECT_TRUE(mover.isGrounded());
  EXPECT_NEAR(mover.transform().position().y, 0.0f, 1e-4f);
}

TEST_F(Mover, StaysInsideItsWalkBoundsWithoutAMesh) {
  CharacterMover& mover = Spawn({0, 0, 0});
  // The corners are given as (x, z), lowest first.
  mover.SetWalkBounds({-2, -3}, {2, 3});
  Walk(mover, {5, 0, 5}, 2.0f);
  EXPECT_FLOAT_EQ(mover.transform().position().x, 2.0f);
  EXPECT_FLOAT_EQ(mover.transform().position().z, 3.0f);
  // Heads back from x = 2 by up to 10 units, far past the other bound; z drops from 3 to 1 and
  // stays within its own.
  Walk(mover, {-5, 0, -1}, 2.0f);
  EXPECT_FLOAT_EQ(mover.transform().position().x, -2.0f);
}

TEST_F(Mover, ReportsWhatItTouched) {
  Solid({1.5f, 1, 0}, {1, 2, 20});
  CharacterMover& mover = Spawn({0, 0, 0});
  Walk(mover, {0, 0, 0}, 0.5f);
  Step();
  // Walk discards the flags, so a single move is made here to read them. It covers about 0.017
  // units, too little to reach the wall at x = 1.
  EXPECT_EQ(mover.SimpleMove({1, 0, 0}), CharacterMover::Below);
  Walk(mover, {3, 0, 0}, 1.0f);
  Step();
  // The flags are bits that combine: pressed against the wall while standing gives both.
  EXPECT_EQ(mover.SimpleMove({3, 0, 0}), CharacterMover::Below | CharacterMover::Sides);
}

class MoverOnMesh : public Mover {
 protected:
  void SetUp() override {
    testing_support::AddGround({0, 0}, {10, 10});
    // A pillar carved out of the mesh with no collider: only the mesh keeps the mover out.
    GameObject& pillar = testing_support::AddWall({2, 1, 0}, {1, 2, 1});
    // Removes just the collider; the pillar's navigation source stays and still cuts the hole.
    platform::Destroy(*pillar.GetComponent<BoxCollider>());
    GameObject& surfaceObject = Create("Surface");
    surface = &surfaceObject.AddComponent<platform::NavMeshSurface>();
    surface->settings().agentRadius = 0.3f;
    // Destruction takes effect at the end of a frame, so one frame is run to have the collider
    // gone before a mover is spawned.
    Step();
    ASSERT_TRUE(surface->BuildNavMesh());
  }
  platform::NavMeshSurface* surface = nullptr;
};

TEST_F(MoverOnMesh, CannotLeaveTheWalkableArea) {
  CharacterMover& mover = Spawn({0, 0, 0});
  platform::NavMesh& nav = platform::NavMesh::Get();
  // Each push is long enough to cross the whole ground (8 units a second for 2 seconds) and
  // slanted, so the mover has to slide along the borders and into corners.
  const Vector3 pushes[] = {{8, 0, 1}, {-1, 0, 8}, {-8, 0, -8}, {1, 0, -8}};
  for (const Vector3& push : pushes) {
    for (int i = 0; i < 120; ++i) {
      Step();
      mover.SimpleMove(push);
      const Vector3 p = mover.transform().position();
      ASSERT_TRUE(nav.SamplePosition(p, 0.01f)) << "left the mesh at " << p.x << ", " << p.z;
      // The ground ends at 5 and the mesh 0.3 before that; 0.05 is allowed for the outline's
      // inaccuracy.
      ASSERT_LE(std::abs(p.x), 5.0f - 0.3f + 0.05f);
      ASSERT_LE(std::abs(p.z), 5.0f - 0.3f + 0.05f);
    }
  }
}

TEST_F(MoverOnMesh, SlidesAroundACarvedObstacle) {
  // Starts off the pillar's centre line, nearer to its +z side, which is the side the mover is
  // expected to pass.
  CharacterMover& mover = Spawn({0, 0, 0.2f});
  float highestZ = 0.0f;
  for (int i = 0; i < 120; ++i) {
    Step();
    mover.SimpleMove({3, 0, 0});
    const Vector3 p = mover.transform().position();
    ASSERT_FALSE(std::abs(p.x - 2.0f) < 0.5f && std::abs(p.z) < 0.5f) << "inside the pillar at " << p.x << ", " << p.z;
    highestZ = std::max(highestZ, p.z);
  }
  EXPECT_GT(highestZ, 0.5f) << "slid along its edge";
  EXPECT_GT(mover.transform().position().x, 2.0f) << "and on round it";
}

TEST_F(MoverOnMesh, FollowsTheMeshAfterARebuild) {
  CharacterMover& mover = Spawn({-3, 0, 0});
  Walk(mover, {1, 0, 0}, 0.5f);
  // The mover has already walked on the mesh when it is built again, so its next moves must hold
  // to the rebuilt one.
  ASSERT_TRUE(surface->BuildNavMesh());
  for (int i = 0; i < 120; ++i) {
    Step();
    mover.SimpleMove({8, 0, 1});
    const Vector3 p = mover.transform().position();
    ASSERT_TRUE(platform::NavMesh::Get().SamplePosition(p, 0.01f));
    ASSERT_FALSE(std::abs(p.x - 2.0f) < 0.5f && std::abs(p.z) < 0.5f) << "inside the pillar at " << p.x << ", " << p.z;
  }
}

TEST_F(MoverOnMesh, MovedByHandItCarriesOnFromTheNewSpot) {
  CharacterMover& mover = Spawn({-3, 0, -3});
  Walk(mover, {1, 0, 0}, 0.5f);
  // Sets the transform directly, past SimpleMove. Half a second at speed 1 must then lead from 3
  // to 3.5; carrying on from a remembered place would end near x = -2.
  mover.transform().SetPosition({3, 0, 3});
  Walk(mover, {1, 0, 0}, 0.5f);
  EXPECT_NEAR(mover.transform().position().x, 3.5f, 0.02f);
  EXPECT_NEAR(mover.transform().position().z, 3.0f, 0.02f);
}

// Notes the name of each collider entered, in order, so that a repeated event would show up as a
// second entry.
class PlayerSensor : public platform::Component {
 public:
  std::vector<std::string> entered;
  void OnTriggerEnter(platform::Collider& other) override { entered.push_back(other.gameObject().Name()); }
};

TEST_F(Mover, WalkingIntoARegionTriggersIt) {
  GameObject& region = Create("Region");
  region.transform().SetPosition({3, 0, 0});
  auto& box = region.AddComponent<BoxCollider>();
  box.SetTrigger(true);
  box.SetSize({2, 0.2f, 2});
  CharacterMover& mover = Spawn({0, 0, 0});
  auto& sensor = mover.gameObject().AddComponent<PlayerSensor>();
  Walk(mover, {3, 0, 0}, 1.0f);
  // Walk ends with a move, so one more frame is needed for the trigger check to see the final
  // position.
  Step();
  // The mover spends many frames inside the region, yet entering counts once.
  EXPECT_EQ(sensor.entered, (std::vector<std::string>{"Region"}));
  EXPECT_GT(mover.transform().position().x, 2.0f) << "a trigger does not block";
}

}  // namespace
