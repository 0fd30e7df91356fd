// The meadow's new ground north of the floor, played through the real
// session: bought on its floor region it becomes walkable, its fence takes
// over from the floor's and the follow camera goes along.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameplayManager.h"
#include "data/AgentTypes.h"
#include "data/GameplayConfig.h"
#include "data/GameplayData.h"
#include "data/ItemType.h"
#include "data/SiteConfig.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "progression/CameraController.h"
#include "sites/Site.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using platform::Vector3;

// Inside each piece, away from its edges.
const Vector3 MeadowGround1Inside(-3.5f, 0.0f, 30.5f);
const Vector3 MeadowGround3Inside(0.0f, 0.0f, 38.3f);
// Past the last piece's north fence.
const Vector3 MeadowBeyondTheNorthFence(0.0f, 0.0f, 40.6f);

// Builds the save, then answers the tests' questions from the running session: whether a point can
// be walked to, whether a piece of ground has its site, and how far north the camera may follow.
class MeadowGroundPlayTest : public testing_support::ZoneFixture {
 protected:
  // The meadow with everything before the new ground bought, at `level`.
  static void MeadowBefore(testing_support::SaveBuilder& save, int level, int money) {
    // The builder is filled in place, so a test can add to it before launching. No new ground is
    // included, which leaves the pieces locked unless the test opens them.
    save.InZone(1)
        .UnlockZone(0)
        .ProgressLevel(level)
        .Money(money)
        .TutorialFinished()
        .Enclosure(2100, 2)
        .Enclosure(2101, 2)
        .Enclosure(2102, 2)
        .Enclosure(2103, 2)
        .Enclosure(2104, 2)
        .Field(ItemType::Grass, 2200, 1)
        .TransformationSite(2400)
        .StaffRoom(StaffType::Feed, 2600, 0)
        .StaffRoom(StaffType::CleanPoo, 2601, 0)
        .StaffRoom(StaffType::Security, 2602, 0)
        .StaffRoom(StaffType::Cashier, 2603, 0);
  }

  // Walkable from the keeper, all the way.
  bool Reachable(const Vector3& to) const {
    const platform::NavMesh* mesh = platform::NavMesh::Find();
    if (mesh == nullptr) return false;
    // The sample may land up to 0.5 away, on walkable floor beside a closed piece. The 0.3 limit,
    // measured on x and z so that height does not count, rejects such a neighbour.
    const auto on = mesh->SamplePosition(to, 0.5f);
    if (!on || glm::distance(glm::vec2(on->x, on->z), glm::vec2(to.x, to.z)) > 0.3f) return false;
    std::vector<Vector3> corners;
    const auto status = mesh->CalculatePath(PlayerTransform().position(), to, corners);
    // The path's last corner must also lie within 0.3 of the target. The emptiness test has to
    // come before back().
    return status == platform::NavMesh::PathStatus::Complete && !corners.empty() &&
           glm::distance(glm::vec2(corners.back().x, corners.back().z), glm::vec2(to.x, to.z)) < 0.3f;
  }

  Site* Ground(std::string_view name) const {
    platform::GameObject* object = Find(name);
    return object != nullptr ? object->GetComponent<Site>() : nullptr;
  }

  float FollowAreaNorth() const {
    const CameraController* camera = CameraController::Instance();
    // The area is two-dimensional, so its y is compared with world z. Without a camera the -1
    // fails the exact checks on 26 and 34.
    return camera != nullptr ? camera->followAreaMax.y : -1.0f;
  }
};

TEST_F(MeadowGroundPlayTest, TheFirstPieceBoughtOnItsRegionOpensTheFloorNorthAndTheCameraFollowsOntoIt) {
  testing_support::SaveBuilder save;
  std::string error;
  // The price comes from the configuration, loaded before launch because the save must already
  // hold the money.
  auto config = GameplayConfig::Load(error, "Gameplay.json");
  ASSERT_TRUE(config && config->Initialize(error)) << error;
  const int price = config->Site.GetUnlockableWrapperSiteConfig()->UnlockCostOf(2701);
  ASSERT_GT(price, 0) << "new ground is sold, not given";
  // Fifty more than the price shows that exactly the price is taken: 50 must be left after the
  // purchase.
  MeadowBefore(save, 37, price + 50);
  ASSERT_TRUE(LaunchZone(save));

  Site* ground1 = Ground("Ground1");
  ASSERT_NE(ground1, nullptr);
  EXPECT_FALSE(ground1->IsRegistered());
  EXPECT_FALSE(Reachable(MeadowGround1Inside)) << "the floor ends at its north fence";
  // Kept from before the purchase as the mark that both later camera checks must pass.
  const float northBefore = FollowAreaNorth();
  EXPECT_FLOAT_EQ(northBefore, 26.0f);

  platform::GameObject* region = Find("Ground1/UnlockRegion");
  ASSERT_NE(region, nullptr) << "level 37 offers the first piece";
  ASSERT_TRUE(region->activeInHierarchy());
  ASSERT_TRUE(WalkTo(region->transform().position(), 30.0f));
  // Standing on the region is what pays. The limit is 1200 frames, or twenty seconds at 60 a
  // second.
  ASSERT_TRUE(StepUntil(60 * 20, [&] { return ground1->IsRegistered(); })) << "the price drained, the ground opens";
  Step(2);
  EXPECT_EQ(Hub()->Data().Money(), 50);
  // Buying the piece raises the level by one, from 37 to 38.
  EXPECT_EQ(Hub()->Data().UnlockProgressLevel, 38);
  EXPECT_EQ(Find("Ground1/Locked"), nullptr) << "its border hedge went with the locked view";

  EXPECT_TRUE(Reachable(MeadowGround1Inside)) << "the new ground is walkable from the floor";
  // Guards against one purchase opening all the new floor at once.
  EXPECT_FALSE(Reachable(MeadowGround3Inside)) << "the piece beyond stays shut";
  EXPECT_GT(FollowAreaNorth(), northBefore);
  ASSERT_TRUE(WalkTo(MeadowGround1Inside, 15.0f)) << "the keeper walks onto it";
  Stand(1.5f);
  const CameraController* camera = CameraController::Instance();
  ASSERT_NE(camera, nullptr);
  // The keeper stands at z 30.5, past the old limit of 26. This shows that the camera really uses
  // the wider area, where the earlier check only read its bounds.
  EXPECT_GT(camera->FollowedPoint().z, northBefore) << "the camera follows past the old floor's end";

  // The next piece is offered at once, the one after it not yet.
  platform::GameObject* next = Find("Ground2/UnlockRegion");
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->activeInHierarchy());
  platform::GameObject* last = Find("Ground3/UnlockRegion");
  ASSERT_NE(last, nullptr);
  EXPECT_FALSE(last->activeInHierarchy());
}

TEST_F(MeadowGroundPlayTest, AllGroundOpenFromTheSaveIsWalkableUpToItsNorthFenceAfterARestart) {
  testing_support::SaveBuilder save;
  MeadowBefore(save, 40, 0);
  // Level 40 is 37 plus one for each of the three pieces, in step with the level gained in the
  // first test.
  save.Ground(2701).Ground(2702).Ground(2703);
  ASSERT_TRUE(LaunchZone(save));
  for (const char* name : {"Ground1", "Ground2", "Ground3"}) {
    Site* ground = Ground(name);
    ASSERT_NE(ground, nullptr) << name;
    EXPECT_TRUE(ground->IsRegistered()) << name;
  }
  EXPECT_TRUE(Reachable(MeadowGround3Inside));
  EXPECT_TRUE(Reachable(Vector3(6.4f, 0.0f, 29.0f))) << "the east piece too";
  // This point is only 2.3 north of the reachable one at z 38.3, so the walkable floor has to end
  // between them.
  EXPECT_FALSE(Reachable(MeadowBeyondTheNorthFence));
  // The limit moves from 26 to 34, still short of z 38.3: the keeper can walk further north than
  // the camera follows.
  EXPECT_FLOAT_EQ(FollowAreaNorth(), 34.0f) << "the widest piece sets the camera's reach";

  // Opened ground stays open and the camera keeps its reach over a restart.
  ASSERT_TRUE(Relaunch());
  EXPECT_TRUE(Reachable(MeadowGround3Inside));
  EXPECT_FLOAT_EQ(FollowAreaNorth(), 34.0f);
}

}  // namespace
