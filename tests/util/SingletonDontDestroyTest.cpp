/*
 * Exercises a singleton that survives scene loads. Instance prefers a component already in a scene
 * and creates a persistent one when it finds none, and SetInstance overrides or clears the stored
 * choice.
 */
#include "util/SingletonDontDestroy.h"

#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "support/HeadlessEngine.h"

namespace singleton_test {
class Pool : public SingletonDontDestroy<Pool> {};
}  // namespace singleton_test

namespace {

using singleton_test::Pool;

class SingletonDontDestroyTest : public testing_support::HeadlessEngine {
 protected:
  SingletonDontDestroyTest() {
    engine->Scenes().RegisterCode(
        0, "WithPool", [](platform::Scene& scene) { scene.CreateGameObject("Scene pool").AddComponent<Pool>(); });
    engine->Scenes().RegisterCode(1, "Empty", [](platform::Scene&) {});
  }
  bool IsPersistent(const platform::Component& component) {
    return component.gameObject().scene() == &engine->Scenes().PersistentScene();
  }
};

TEST_F(SingletonDontDestroyTest, FindsTheSceneInstanceFirst) {
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(0));
  Pool* pool = Pool::Instance();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->gameObject().Name(), "Scene pool");
  EXPECT_EQ(Pool::Instance(), pool);
  EXPECT_EQ(platform::FindObjectsOfType<Pool>().size(), 1u);
}

TEST_F(SingletonDontDestroyTest, ACreatedInstanceSurvivesSceneLoads) {
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(1));
  Pool* created = Pool::Instance();
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(IsPersistent(*created));
  // Had the load destroyed the object, this Ref would read as null and the comparison below would
  // fail, so it proves survival as well as identity.
  platform::Ref<Pool> kept = created;
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(1));
  EXPECT_EQ(Pool::Instance(), kept.Get());
}

TEST_F(SingletonDontDestroyTest, TheInstanceCanBeSet) {
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(1));
  Pool& chosen = Create("chosen").AddComponent<Pool>();
  // The second Pool makes the choice matter: with one alone, a search would return it even if
  // SetInstance did nothing.
  Create("other").AddComponent<Pool>();
  Pool::SetInstance(&chosen);
  EXPECT_EQ(Pool::Instance(), &chosen);
  Pool::SetInstance(nullptr);
  // Two Pools are present, and the test leaves open which of them the search returns.
  EXPECT_NE(Pool::Instance(), nullptr);  // searched again
}

}  // namespace
