#include "util/VLBehaviour.h"

#include <gtest/gtest.h>

#include "support/HeadlessEngine.h"

namespace {

class Crate : public VLBehaviour {
 public:
  int spawned = 0;
  int despawned = 0;
  void OnSpawned() override { ++spawned; }
  void OnDespawned() override { ++despawned; }
};

using VLBehaviourTest = testing_support::HeadlessEngine;

TEST_F(VLBehaviourTest, TransformIsTheObjectsOwnAcrossReparenting) {
  platform::GameObject& shelf = Create("shelf");
  platform::GameObject& box = Create("box");
  Crate& crate = box.AddComponent<Crate>();
  EXPECT_EQ(&crate.Transform(), &box.transform());
  box.transform().SetParent(&shelf.transform());
  EXPECT_EQ(&crate.Transform(), &box.transform());
  EXPECT_EQ(crate.Transform().parent(), &shelf.transform());
}

TEST_F(VLBehaviourTest, PoolHooksReachTheSubclassThroughTheBase) {
  Crate& crate = Create("box").AddComponent<Crate>();
  VLBehaviour& base = crate;
  base.OnSpawned();
  base.OnDespawned();
  base.OnSpawned();
  EXPECT_EQ(crate.spawned, 2);
  EXPECT_EQ(crate.despawned, 1);
}

}  // namespace
