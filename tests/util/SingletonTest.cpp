/*
 * Follows a Singleton through its whole life: registration on wake, the move to the persistent
 * scene, the search and creation done by Instance, and the refusal after the application quits.
 * Instance returns the registered component first, then searches the scenes, and creates an object
 * last. DirectInstance shows the registered component without triggering that search, so the tests
 * use it to check the state before and after a call. Scene 0 supplies as many hubs as a test asks
 * for, and captured log lines show which path ran.
 */
#include "util/Singleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace singleton_test {

class Hub : public Singleton<Hub> {
 public:
  int awakeCalls = 0;

 protected:
  // The base Awake is called explicitly because an override replaces it, and the registration on
  // wake would be lost without it.
  void Awake() override {
    Singleton<Hub>::Awake();
    ++awakeCalls;
  }
};

// A second singleton type, so that the quitting guard can be checked on more than one
// instantiation.
class SingletonRelay : public Singleton<SingletonRelay> {};

}  // namespace singleton_test

namespace {

using platform::Log;
using singleton_test::Hub;
using singleton_test::SingletonRelay;

const std::string quitWarning =
    "[Singleton] Instance 'singleton_test.Hub' already destroyed on application quit. Won't create again - returning "
    "null.";
const std::string duplicateError =
    "[Singleton] Something went really wrong  - there should never be more than 1 singleton! Reopening the scene might "
    "fix it.";

class SingletonTest : public testing_support::HeadlessEngine {
 protected:
  SingletonTest() {
    // Messages have to be switched on to reach the capture. The switch is static, so the
    // destructor turns it off again for the tests that follow.
    VLDebug::SetEnabled(true);
    // Scene 0 carries `hubsInScene` hubs; scene 1 is empty.
    engine->Scenes().RegisterCode(0, "WithHubs", [this](platform::Scene& scene) {
      for (int i = 0; i < hubsInScene; ++i) scene.CreateGameObject("Hub " + std::to_string(i)).AddComponent<Hub>();
    });
    engine->Scenes().RegisterCode(1, "Empty", [](platform::Scene&) {});
  }
  ~SingletonTest() override { VLDebug::SetEnabled(false); }

  bool IsPersistent(const platform::Component& component) {
    return component.gameObject().scene() == &engine->Scenes().PersistentScene();
  }

  // Read when scene 0 is built, not when it is registered, so a test must set it before
  // LoadSceneNow(0).
  int hubsInScene = 0;
  testing_support::LogCapture log;
};

TEST_F(SingletonTest, CreatesOnePersistentNamedObjectWhenNoneExists) {
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(1));
  Hub* hub = Hub::Instance();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->gameObject().Name(), "(singleton) singleton_test.Hub");
  EXPECT_TRUE(IsPersistent(*hub));
  // One wake in total: creation runs Awake once.
  EXPECT_EQ(hub->awakeCalls, 1);
  EXPECT_EQ(Hub::Instance(), hub);
  EXPECT_EQ(platform::FindObjectsOfType<Hub>().size(), 1u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonTest, ASceneInstanceRegistersItselfAndSurvivesSceneLoads) {
  hubsInScene = 1;
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(0));
  Hub* placed = platform::FindObjectOfType<Hub>();
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(Hub::DirectInstance(), placed);  // registered on wake, before anyone asked
  EXPECT_TRUE(IsPersistent(*placed));

  platform::Ref<Hub> kept = placed;
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(1));
  // Runs a frame so that a destroy deferred by the load would have taken effect before the check.
  Step();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(Hub::Instance(), kept.Get());
  EXPECT_EQ(platform::FindObjectsOfType<Hub>().size(), 1u);
}

TEST_F(SingletonTest, ADuplicateFromAReloadedSceneStaysInItsScene) {
  hubsInScene = 1;
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(0));
  Hub* first = Hub::Instance();
  // The first Hub sits in the persistent scene and outlives the reload, while scene 0 builds its
  // own again: 1 + 1 = 2.
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(0));
  const auto hubs = platform::FindObjectsOfType<Hub>();
  ASSERT_EQ(hubs.size(), 2u);
  // The order of the search result is not relied on.
  Hub* duplicate = hubs[0] == first ? hubs[1] : hubs[0];
  EXPECT_FALSE(IsPersistent(*duplicate));
  EXPECT_EQ(Hub::Instance(), first);
  EXPECT_TRUE(log.Lines().empty());  // the registered one answers without a search
}

TEST_F(SingletonTest, SearchesTheScenesBeforeCreating) {
  hubsInScene = 1;
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(0));
  // The destroy is deferred, so this Hub is still registered while the scene loads below. The new
  // copy therefore stays unregistered, and Step then removes the old one, leaving a single Hub
  // that only a search can find.
  platform::Destroy(*Hub::Instance());
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(0));  // a scene copy that did not register: the first one still lived
  Step();
  ASSERT_EQ(Hub::DirectInstance(), nullptr);

  Hub* found = Hub::Instance();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->gameObject().Name(), "Hub 0");  // found, not created
  EXPECT_TRUE(IsPersistent(*found));               // and now kept across loads
  EXPECT_EQ(platform::FindObjectsOfType<Hub>().size(), 1u);
}

TEST_F(SingletonTest, MoreThanOneFoundLogsTheErrorAndReturnsTheRegisteredOne) {
  hubsInScene = 3;
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(0));
  Hub* registered = Hub::DirectInstance();
  ASSERT_NE(registered, nullptr);
  // Of three hubs one is registered. Removing it leaves two unregistered ones, which is the state
  // in which the search finds more than one.
  platform::Destroy(*registered);
  Step();
  ASSERT_EQ(Hub::DirectInstance(), nullptr);

  Hub* picked = Hub::Instance();
  ASSERT_NE(picked, nullptr);
  EXPECT_EQ(log.Count(Log::Level::Error, duplicateError), 1u);
  EXPECT_EQ(Hub::DirectInstance(), picked);
  EXPECT_TRUE(IsPersistent(*picked));
  EXPECT_EQ(platform::FindObjectsOfType<Hub>().size(), 2u);  // nothing created
}

TEST_F(SingletonTest, AfterQuittingInstanceReturnsNullAndWarnsOncePerCall) {
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(1));
  Hub* hub = Hub::Instance();
  ASSERT_NE(hub, nullptr);
  engine->SendApplicationQuit();

  EXPECT_TRUE(Hub::ApplicationIsQuitting());
  EXPECT_EQ(Hub::Instance(), nullptr);
  EXPECT_EQ(log.Count(Log::Level::Warning, quitWarning), 1u);
  EXPECT_EQ(Hub::Instance(), nullptr);
  EXPECT_EQ(log.Count(Log::Level::Warning, quitWarning), 2u);
  // Two refused calls account for both lines, so nothing else was logged.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(Hub::DirectInstance(), hub);  // still there until the objects go
  EXPECT_EQ(platform::FindObjectsOfType<Hub>().size(), 1u);
}

TEST_F(SingletonTest, TheQuittingGuardIsPerTypeAndQuiet) {
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(1));
  ASSERT_NE(Hub::Instance(), nullptr);
  ASSERT_NE(SingletonRelay::Instance(), nullptr);
  engine->SendApplicationQuit();
  EXPECT_TRUE(SingletonRelay::ApplicationIsQuitting());

  // The shipped game logs nothing, and still refuses.
  VLDebug::SetEnabled(false);
  // No refused call was made while logging was still on, so the log must be empty at the end of
  // the test.
  EXPECT_EQ(Hub::Instance(), nullptr);
  EXPECT_EQ(SingletonRelay::Instance(), nullptr);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SingletonTest, ANewEngineRunStartsWithoutTheQuittingGuard) {
  ASSERT_NE(Hub::Instance(), nullptr);
  engine->SendApplicationQuit();
  ASSERT_EQ(Hub::Instance(), nullptr);

  // The old engine is released first. Assigning the new one directly would construct it while the
  // old one was still alive.
  engine.reset();
  engine = std::make_unique<platform::Engine>();
  EXPECT_FALSE(Hub::ApplicationIsQuitting());
  EXPECT_EQ(Hub::DirectInstance(), nullptr);  // the old one died with its engine
  Hub* fresh = Hub::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->awakeCalls, 1);
}

// A plain TEST has no fixture and so no engine, and Instance must return null instead of trying to
// create an object.
TEST(SingletonWithoutEngine, InstanceIsNull) { EXPECT_EQ(singleton_test::SingletonRelay::Instance(), nullptr); }

}  // namespace
