/*
 * Exercises pools that keep despawned objects inactive and hand them out again for the prefab they
 * were built from. The fixture loads two prefabs that both carry a Coin, whose counters show which
 * pool callbacks ran and on which object. Pools are looked up by name, and the objects they keep
 * still belong to a scene, so loading a scene takes them away.
 */
#include "platform/data/ObjectPool.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/data/ContentLibrary.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

using platform::GameObject;
using platform::ObjectPools;
using platform::Prefab;
using platform::Vector3;

namespace {

class Coin : public platform::Component, public platform::PoolListener {
 public:
  int amount = 0;
  int spawned = 0;
  int despawned = 0;
  static void Describe(platform::Fields<Coin>& f) { f.Add("amount", &Coin::amount); }
  void OnSpawned() override { ++spawned; }
  // The pool does not rebuild a reused object, so a listener has to clear its own state: the
  // amount of 50 set in the first test is 0 at the next spawn because of this line.
  void OnDespawned() override {
    ++despawned;
    amount = 0;
  }
};

class ObjectPoolTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    // Registration, root and files come before the two loads: Load looks under the current root
    // and refuses a component type it does not know.
    platform::ComponentRegistry::Instance().Register<Coin>("Coin");
    platform::ContentLibrary::SetRoot(content.path());
    content.Write("prefabs/Coin.json", R"({"name": "Coin", "components": [{"type": "Coin"}]})");
    content.Write("prefabs/Gem.json", R"({"name": "Gem", "components": [{"type": "Coin"}]})");
    coin = Prefab::Load("Coin");
    gem = Prefab::Load("Gem");
  }
  void TearDown() override { platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data"); }

  testing_support::TempFolder content;
  Prefab coin;
  Prefab gem;
};

}  // namespace

TEST_F(ObjectPoolTest, ReturnedObjectsAreHandedOutAgainForTheirTemplate) {
  auto& pool = ObjectPools::Get("Item");
  GameObject& parent = Create("Parent");
  GameObject* first = pool.Spawn(coin, Vector3(1, 2, 3), platform::math::Identity(), &parent.transform());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), &parent);
  EXPECT_EQ(first->transform().position(), Vector3(1, 2, 3));
  first->GetComponent<Coin>()->amount = 50;

  pool.Despawn(*first);
  EXPECT_FALSE(first->activeInHierarchy());
  EXPECT_EQ(pool.CountInactive(), 1u);
  // A despawned object is inactive but still alive, which is why first can be read here.
  EXPECT_EQ(first->GetComponent<Coin>()->despawned, 1);

  // Another template never gets the kept coin.
  GameObject* other = pool.Spawn(gem, Vector3(0), platform::math::Identity());
  EXPECT_NE(other, first);
  GameObject* again = pool.Spawn(coin, Vector3(4, 0, 0), platform::math::Identity());
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeInHierarchy());
  EXPECT_EQ(again->Parent(), nullptr);
  EXPECT_EQ(again->transform().position(), Vector3(4, 0, 0));
  // Both spawns reached this same Coin; the gem's spawn was counted on another one.
  EXPECT_EQ(again->GetComponent<Coin>()->spawned, 2);
  EXPECT_EQ(again->GetComponent<Coin>()->amount, 0);
  EXPECT_EQ(pool.CountInactive(), 0u);
}

TEST_F(ObjectPoolTest, PoolsAreSeparateByName) {
  GameObject* fromItems = ObjectPools::Get("Item").Spawn(coin, Vector3(0), platform::math::Identity());
  platform::Log::SetThreshold(platform::Log::Level::Off);
  ObjectPools::Get("Other").Despawn(*fromItems);  // not its pool: destroyed instead
  platform::Log::SetThreshold(platform::Log::Level::Info);
  // The destroyed coin is searched for after a frame has run, as its destruction may be put off
  // until then.
  Step();
  EXPECT_EQ(ObjectPools::Get("Other").CountInactive(), 0u);
  EXPECT_EQ(platform::FindObjectsOfType<Coin>(true).size(), 0u);
}

TEST_F(ObjectPoolTest, KeptObjectsGoWithTheirScene) {
  engine->Scenes().RegisterCode(0, "Empty", [](platform::Scene&) {});
  auto& pool = ObjectPools::Get("Item");
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(0));
  GameObject* kept = pool.Spawn(coin, Vector3(0), platform::math::Identity());
  pool.Despawn(*kept);
  // The raw pointer dangles once the scene is gone, so the check goes through a Ref, which turns
  // false when its object is destroyed.
  platform::Ref<GameObject> ref(kept);
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(0));
  EXPECT_FALSE(ref);
  EXPECT_EQ(pool.CountInactive(), 0u);
  GameObject* fresh = pool.Spawn(coin, Vector3(0), platform::math::Identity());
  ASSERT_NE(fresh, nullptr);
  pool.Despawn(*fresh);
  EXPECT_EQ(pool.CountInactive(), 1u);
}
