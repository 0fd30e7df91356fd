/*
 * Checks scenery that is computed from a few fields and built when its object is activated. Fences
 * turn gaps into solid stretches and place one navigation obstacle for each; scatters turn a seed
 * into repeatable positions and place one child at each. Both layouts can be asked for before
 * activation, so the tests compare the plan first and the built objects after.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/render/MeshRenderer.h"
#include "progression/scenery/Fence.h"
#include "progression/scenery/Prop.h"
#include "progression/scenery/PropScatter.h"
#include "support/HeadlessEngine.h"

namespace {

class SceneryTest : public testing_support::HeadlessEngine {
 protected:
  template <class T>
  T& Inactive(const char* name) {
    platform::GameObject& object = Create(name);
    // Keeps the component from building until the test has filled in its fields.
    object.SetActive(false);
    return object.AddComponent<T>();
  }
};

TEST_F(SceneryTest, AFenceLeavesItsGapsOpenAndBlocksWalkingElsewhere) {
  auto& fence = Inactive<Fence>("Pen");
  fence.size = {6.0f, 4.0f};
  fence.gaps = {{FenceSide::South, 0.0f, 2.0f}, {FenceSide::East, 1.0f, 1.0f}, {FenceSide::North, -3.0f, 1.0f}};
  struct Case {
    FenceSide side;
    std::vector<platform::Vector2> stretches;
  };
  // Gaps are given as centre and width from the middle of a side, stretches as start and end from
  // its corner. South is 6 long, so a gap of 2 at 0 covers 2 to 4. North's gap of 1 at -3 would
  // cover -0.5 to 0.5 and is cut at the corner, leaving 0.5 to 6.
  const Case cases[] = {
      {FenceSide::South, {{0.0f, 2.0f}, {4.0f, 6.0f}}},
      {FenceSide::East, {{0.0f, 2.5f}, {3.5f, 4.0f}}},
      {FenceSide::North, {{0.5f, 6.0f}}},  // a gap at the corner
      {FenceSide::West, {{0.0f, 4.0f}}},
  };
  for (const Case& c : cases) EXPECT_EQ(fence.Stretches(c.side), c.stretches) << platform::EnumName(c.side);
  fence.gameObject().SetActive(true);
  std::vector<platform::NavMeshSource*> obstacles;
  fence.gameObject().GetComponentsInChildren(obstacles, true);
  EXPECT_EQ(obstacles.size(), 6u) << "one per stretch";
  for (auto* o : obstacles) EXPECT_EQ(o->kind(), platform::NavMeshSource::Kind::Obstacle);
}

TEST_F(SceneryTest, AScatterIsTheSameEveryTimeAndKeepsItsClearings) {
  auto& scatter = Inactive<PropScatter>("Grass");
  scatter.count = 40;
  scatter.areaMin = {-10.0f, -10.0f};
  scatter.areaMax = {10.0f, 10.0f};
  scatter.spacing = 1.0f;
  scatter.avoid = {{{-3.0f, -10.0f}, {3.0f, 10.0f}}};
  const auto first = scatter.Positions();
  EXPECT_EQ(first, scatter.Positions());
  EXPECT_EQ(first.size(), 40u);
  for (const auto& p : first) {
    EXPECT_FALSE(p.x >= -3.0f && p.x <= 3.0f) << "in the clearing: " << p.x;
    for (const auto& q : first) {
      // Compares addresses, not values, so two props on the same spot still fail the spacing
      // check.
      if (&p != &q) {
        EXPECT_GE(glm::distance(p, q), 1.0f);
      }
    }
  }
  scatter.seed = 2;
  EXPECT_NE(first, scatter.Positions());
  scatter.seed = 1;
  scatter.gameObject().SetActive(true);
  EXPECT_EQ(scatter.transform().childCount(), 40);
}

TEST_F(SceneryTest, EveryPropKindIsBuiltFromMeshes) {
  // Walks the name table, so a kind added there is covered without changing the test.
  for (const auto& entry : PropKindNames) {
    platform::GameObject& prop = Create(std::string(entry.name));
    Prop::Build(prop, entry.value, 1);
    std::vector<platform::MeshRenderer*> meshes;
    prop.GetComponentsInChildren(meshes, true);
    EXPECT_GE(meshes.size(), 1u) << entry.name;
  }
}

}  // namespace
