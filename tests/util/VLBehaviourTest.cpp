/*
 * Runs the component base class in a headless engine, using a subclass that counts its pool hook
 * calls. The first tests cover the transform, hook dispatch and manager accessors; the last
 * launches a session and expects the accessors to return the managers registered there.
 */
#include "util/VLBehaviour.h"

#include <gtest/gtest.h>

#include "core/EventGlobalManager.h"
#include "core/GameManager.h"
#include "data/ConfigManager.h"
#include "support/HeadlessEngine.h"
#include "support/SessionFixture.h"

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
  // Calling through the base reference proves virtual dispatch. The uneven two-to-one split would
  // also expose swapped hooks.
  base.OnSpawned();
  base.OnDespawned();
  base.OnSpawned();
  EXPECT_EQ(crate.spawned, 2);
  EXPECT_EQ(crate.despawned, 1);
}

TEST_F(VLBehaviourTest, TheManagerAccessorsFindTheManagersAndFindNewOnesWhenTheyAreGone) {
  Crate& crate = Create("box").AddComponent<Crate>();
  EventGlobalManager* events = crate.Evm();
  ConfigManager* config = crate.Cfg();
  ASSERT_NE(events, nullptr);
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(events, EventGlobalManager::DirectInstance());
  EXPECT_EQ(config, ConfigManager::DirectInstance());
  EXPECT_EQ(crate.Evm(), events);
  EXPECT_EQ(crate.Cfg(), config);

  // The frame step comes before the null check so that the destruction has taken effect.
  platform::Destroy(events->gameObject());
  platform::Destroy(config->gameObject());
  Step();
  // Must run before crate.Evm(), which puts a new instance in place. Comparing the new pointers
  // with the old ones would prove nothing, since a freed address can be reused.
  EXPECT_EQ(EventGlobalManager::DirectInstance(), nullptr);
  EventGlobalManager* newEvents = crate.Evm();
  ConfigManager* newConfig = crate.Cfg();
  ASSERT_NE(newEvents, nullptr) << "the one that is gone is not handed out";
  ASSERT_NE(newConfig, nullptr);
  EXPECT_EQ(newEvents, EventGlobalManager::DirectInstance());
  EXPECT_EQ(newConfig, ConfigManager::DirectInstance());
}

using VLBehaviourSessionTest = testing_support::SessionFixture;

TEST_F(VLBehaviourSessionTest, GmIsTheRunningSession) {
  ASSERT_TRUE(Launch());
  Crate& crate = Create("box").AddComponent<Crate>();
  // Without this check, two null pointers would compare equal below and the test would pass with
  // no session manager.
  ASSERT_NE(GameManager::DirectInstance(), nullptr);
  EXPECT_EQ(crate.Gm(), GameManager::DirectInstance());
  EXPECT_EQ(crate.Cfg(), ConfigManager::DirectInstance()) << "the session's configuration holder";
}

}  // namespace
