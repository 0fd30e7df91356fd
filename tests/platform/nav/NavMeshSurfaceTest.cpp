/*
 * Lays out small scenes of ground and walls, builds a navigation mesh from them, and checks where
 * an agent can stand and how paths run. The fixture puts one surface on an object; a test adds
 * pieces, calls BuildNavMesh and then queries the shared mesh behind NavMesh::Get(), using OnMesh
 * for single spots and CalculatePath for routes. After a change to the scene, BuildNavMesh has to
 * run again before the queries, since it is the rebuilt mesh that is expected to show the change.
 */
#include "platform/nav/NavMeshSurface.h"

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshSource.h"
#include "support/HeadlessEngine.h"
#include "support/NavScene.h"

using platform::GameObject;
using platform::NavMesh;
using platform::NavMeshSource;
using platform::NavMeshSurface;
using platform::Vector3;
using testing_support::AddGround;
using testing_support::AddWall;

namespace {

class Surface : public testing_support::HeadlessEngine {
 protected:
  Surface() {
    GameObject& o = Create("Zone");
    surface = &o.AddComponent<NavMeshSurface>();
    // The distances expected below are worked out from this radius, so changing it means redoing
    // numbers such as the 1.6 in the obstacle test.
    surface->settings().agentRadius = 0.4f;
  }
  // Whether the mesh lies within `within` of p across the ground; the mesh may
  // float up to a cell height above the floor it was built from.
  bool OnMesh(const Vector3& p, float within = 0.05f) {
    // The search reaches 0.3 further than `within` because a mesh point may also be off in height;
    // the ground distance and the height are then limited separately. No point found counts as off
    // the mesh.
    const auto nearest = NavMesh::Get().SamplePosition(p, within + 0.3f);
    return nearest && glm::length(glm::vec2(nearest->x - p.x, nearest->z - p.z)) <= within &&
           std::abs(nearest->y - p.y) <= 0.2f;
  }
  static float Length(const std::vector<Vector3>& corners) {
    float sum = 0.0f;
    // Starts at the second corner, so an empty or one-corner path has length 0.
    for (size_t i = 1; i < corners.size(); ++i) sum += glm::length(corners[i] - corners[i - 1]);
    return sum;
  }

  NavMeshSurface* surface = nullptr;
};

TEST_F(Surface, BuildsFromTheActiveWalkablePiecesOnly) {
  AddGround({0, 0}, {20, 20});
  // Covers x from 25 to 35, well away from the main ground that ends at x = 10, so a hit near x =
  // 30 can come from this piece alone.
  GameObject& locked = AddGround({30, 0}, {10, 10});
  locked.SetActive(false);
  GameObject& disabled = AddGround({0, 30}, {10, 10});
  // Here the object stays active and just its source is switched off, the second way to leave a
  // piece out.
  disabled.GetComponent<NavMeshSource>()->SetEnabled(false);
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(OnMesh({0, 0, 0}));
  EXPECT_FALSE(OnMesh({30, 0, 0}, 1.0f)) << "an inactive area is not walkable";
  EXPECT_FALSE(OnMesh({0, 0, 30}, 1.0f)) << "a disabled source is left out";

  locked.SetActive(true);
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(OnMesh({30, 0, 0})) << "unlocking the area and rebuilding opens it";
}

TEST_F(Surface, CutsObstaclesOutKeepingTheAgentRadiusClear) {
  AddGround({0, 0}, {20, 20});
  AddWall({0, 1, 0}, {2, 2, 2});
  ASSERT_TRUE(surface->BuildNavMesh());
  // The wall's face is at x = 1; the walkable area starts a radius (0.4) further
  // out, less what outline simplification may shave off (1.3 cells of 0.2).
  EXPECT_FALSE(OnMesh({0, 0, 0}, 1.1f));
  // With simplification the edge may come in to 1.4 - 0.26 = 1.14; a reach of 0.1 from the face
  // stops at 1.1, still short of it.
  EXPECT_FALSE(OnMesh({1.0f, 0, 0}, 0.1f));
  EXPECT_TRUE(OnMesh({1.6f, 0, 0}, 0.05f));
}

TEST_F(Surface, KeepsTheFloorUnderAnObstacleAboveHeadHeight) {
  AddGround({0, 0}, {20, 20});
  AddWall({0, 3.5f, 0}, {2, 1, 2});  // an awning from 3 to 4, agents are 2 tall
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(OnMesh({0, 0, 0}));
}

TEST_F(Surface, AWallDestroyedThisFrameNoLongerBlocksTheRebuild) {
  AddGround({0, 0}, {20, 20});
  GameObject& view = Create("LockedView");
  GameObject& wall = AddWall({0, 1, 0}, {20, 2, 1});
  // The wall hangs under the view so that destroying the view takes the wall along, without the
  // wall itself being passed to Destroy.
  wall.transform().SetParent(&view.transform());
  ASSERT_TRUE(surface->BuildNavMesh());
  std::vector<Vector3> corners;
  ASSERT_NE(NavMesh::Get().CalculatePath({0, 0, -5}, {0, 0, 5}, corners), NavMesh::PathStatus::Complete)
      << "the wall cuts the ground in two";

  // Its parent is destroyed; the object goes only at the frame's end.
  platform::Destroy(view);
  // No frame is stepped in between, so the build has to leave out a piece that still exists but
  // whose parent is already marked for destruction.
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_EQ(NavMesh::Get().CalculatePath({0, 0, -5}, {0, 0, 5}, corners), NavMesh::PathStatus::Complete);
}

TEST_F(Surface, PathsGoAroundObstacles) {
  AddGround({0, 0}, {20, 20});
  // Spans z from -8 to 4, so the end at z = 4 is the shorter way round from z = 0.
  AddWall({0, 1, -2}, {1, 2, 12});
  ASSERT_TRUE(surface->BuildNavMesh());
  std::vector<Vector3> corners;
  ASSERT_EQ(NavMesh::Get().CalculatePath({-5, 0, 0}, {5, 0, 0}, corners), NavMesh::PathStatus::Complete);
  // A straight path has two corners, its start and end; a detour needs at least one more.
  ASSERT_GE(corners.size(), 3u);
  // Even hugging the wall's bare corners at x = -0.5 and 0.5, z = 4 takes 2 * 6.02 + 1 = 13.04,
  // which leaves some slack above the limit.
  EXPECT_GT(Length(corners), 12.5f);  // round the far end at z = 4; straight would be 10
  for (const Vector3& c : corners) EXPECT_FALSE(std::abs(c.x) < 0.5f && c.z < 4.0f) << "through the wall";
}

TEST_F(Surface, ALedgeHigherThanAStepIsNotConnected) {
  AddGround({0, 0}, {20, 20});
  AddGround({20, 0}, {20, 20}, 1.0f);  // a terrace one unit up, agents climb 0.4
  ASSERT_TRUE(surface->BuildNavMesh());
  std::vector<Vector3> corners;
  EXPECT_EQ(NavMesh::Get().CalculatePath({0, 0, 0}, {20, 1, 0}, corners), NavMesh::PathStatus::Partial);
  ASSERT_FALSE(corners.empty());
  // The terrace starts at x = 10, so a last corner below that is still on the lower ground.
  EXPECT_LT(corners.back().x, 10.0f) << "ends at the reachable point nearest to the target";
}

TEST_F(Surface, AStepWithinTheClimbIsConnected) {
  AddGround({0, 0}, {20, 20});
  // The same layout as the ledge test, but the rise of 0.3 is below the climb of 0.4, so the two
  // grounds join.
  AddGround({20, 0}, {20, 20}, 0.3f);
  ASSERT_TRUE(surface->BuildNavMesh());
  std::vector<Vector3> corners;
  EXPECT_EQ(NavMesh::Get().CalculatePath({0, 0, 0}, {20, 0.3f, 0}, corners), NavMesh::PathStatus::Complete);
}

TEST_F(Surface, ReplacesTheLiveMeshInPlace) {
  AddGround({0, 0}, {20, 20});
  GameObject& wall = AddWall({0, 1, 0}, {1, 2, 20});
  ASSERT_TRUE(surface->BuildNavMesh());
  // This reference is used again after the rebuild, so the build has to replace the contents of
  // the same NavMesh; the version number tells the two meshes apart.
  NavMesh& nav = NavMesh::Get();
  const uint32_t first = nav.version();
  std::vector<Vector3> corners;
  EXPECT_EQ(nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, corners), NavMesh::PathStatus::Partial);

  wall.SetActive(false);
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_NE(nav.version(), first);
  EXPECT_EQ(nav.CalculatePath({-5, 0, 0}, {5, 0, 0}, corners), NavMesh::PathStatus::Complete);
  // The list still held the partial path from before; a length of 10 shows that CalculatePath
  // replaces the old corners instead of adding to them.
  EXPECT_NEAR(Length(corners), 10.0f, 0.05f);
}

TEST_F(Surface, ARebuildRedoesOnlyTheTilesThatChanged) {
  AddGround({0, 0}, {60, 60});
  GameObject& block = AddWall({5, 1, 5}, {2, 2, 2});
  ASSERT_TRUE(surface->BuildNavMesh());
  const size_t all = NavMesh::Get().tileCount();
  EXPECT_GE(all, 16u) << "a 60 by 60 zone spans several tiles";
  EXPECT_EQ(surface->lastBuiltTileCount(), all);

  ASSERT_TRUE(surface->BuildNavMesh());
  // A build with nothing to redo still returns true; the count of 0 is what shows that the tiles
  // were kept.
  EXPECT_EQ(surface->lastBuiltTileCount(), 0u) << "nothing changed";

  block.SetActive(false);
  ASSERT_TRUE(surface->BuildNavMesh());
  // A block this small may lie within one tile or, near a shared corner, touch four.
  EXPECT_GE(surface->lastBuiltTileCount(), 1u);
  EXPECT_LE(surface->lastBuiltTileCount(), 4u) << "only the tiles around the block";
  EXPECT_TRUE(OnMesh({5, 0, 5}));
  EXPECT_EQ(NavMesh::Get().tileCount(), all);

  // Dropping the data must also drop what lets a rebuild skip unchanged tiles, or the next build
  // would leave the mesh incomplete.
  surface->RemoveData();
  EXPECT_FALSE(NavMesh::Get().hasMesh());
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_EQ(surface->lastBuiltTileCount(), all) << "from scratch after removing the data";
}

TEST_F(Surface, TilesJoinUpAcrossTheirBorders) {
  AddGround({0, 0}, {60, 60});
  // A block astride the tile corner at the origin is cut from all four tiles.
  AddWall({0, 1, 0}, {3, 2, 3});
  ASSERT_TRUE(surface->BuildNavMesh());
  // The block reaches 1.5 from the origin, so this point and its 0.5 reach (up to x = 1.1) stay
  // inside the hole; the next check does the same in the opposite quarter.
  EXPECT_FALSE(OnMesh({0.6f, 0, -0.6f}, 0.5f));
  EXPECT_FALSE(OnMesh({-0.6f, 0, 0.6f}, 0.5f));
  std::vector<Vector3> corners;
  ASSERT_EQ(NavMesh::Get().CalculatePath({-25, 0, -25}, {25, 0, 25}, corners), NavMesh::PathStatus::Complete);
  // Passing the block near (1.9, -1.9) adds only about 0.2 to the straight 70.7, so a path that
  // zigzags at tile borders would exceed the tolerance.
  EXPECT_NEAR(Length(corners), std::sqrt(2.0f) * 50.0f, 2.0f);
}

TEST_F(Surface, CanCollectItsChildrenOnly) {
  AddGround({50, 0}, {10, 10});
  GameObject& piece = Create("Piece", &surface->transform());
  // The piece is centred at height 0 and 0.2 thick, so its top lies at 0.1, the height queried
  // below.
  piece.AddComponent<NavMeshSource>().SetSize({10, 0.2f, 10});
  surface->SetCollectObjects(NavMeshSurface::CollectObjects::Children);
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(OnMesh({0, 0.1f, 0}));
  EXPECT_FALSE(OnMesh({50, 0, 0}, 1.0f));
}

TEST_F(Surface, WithNothingWalkableTheMeshIsRemoved) {
  GameObject& ground = AddGround({0, 0}, {20, 20});
  ASSERT_TRUE(surface->BuildNavMesh());
  ASSERT_TRUE(NavMesh::Get().hasMesh());
  ground.SetActive(false);
  // A failed build must not leave the previous mesh in place, where agents could go on walking on
  // ground that is gone.
  EXPECT_FALSE(surface->BuildNavMesh());
  EXPECT_FALSE(NavMesh::Get().hasMesh());
  EXPECT_FALSE(OnMesh({0, 0, 0}, 5.0f));
}

TEST_F(Surface, APlaneFacingUpIsWalkable) {
  GameObject& plane = Create("Plane");
  plane.transform().SetPosition({0, 2, 0});
  auto& source = plane.AddComponent<NavMeshSource>();
  source.SetShape(NavMeshSource::Shape::Plane);
  // A plane has no thickness, hence the 0 in y; its surface is at the object's own height of 2.
  source.SetSize({8, 0, 8});
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(OnMesh({0, 2, 0}));
}

}  // namespace
