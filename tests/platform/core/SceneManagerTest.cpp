/*
 * Loads registered scenes through the scene manager and checks when old objects go and new ones
 * appear. One scene comes from a source that prepares over several frames, the other is built
 * directly by code. The tests step the engine to move a load along, hold back its activation, and
 * count OnDestroy calls to tell which objects survived. The last one tears the engine down and
 * expects no live object to remain.
 */
#include "platform/core/SceneManager.h"

#include "support/HeadlessEngine.h"

using platform::Component;
using platform::GameObject;
using platform::Ref;
using platform::Scene;
using testing_support::HeadlessEngine;

namespace {

struct Counter : Component {
  // Optional and not owned. The counter belongs to the test and must still exist when the
  // component is destroyed.
  int* destroyed = nullptr;
  int starts = 0;
  void Start() override { ++starts; }
  void OnDestroy() override {
    if (destroyed != nullptr) ++*destroyed;
  }
};

// Prepares over three frames before creating one object.
class SlowSource : public platform::SceneSource {
 public:
  explicit SlowSource(std::string objectName) : objectName(std::move(objectName)) {}
  // Returns 1/3, 2/3 and then 1, so preparation is complete on the third call.
  float Prepare(std::string&) override { return ++steps / 3.0f; }
  bool Instantiate(Scene& scene, std::string&) override {
    scene.CreateGameObject(objectName).AddComponent<Counter>();
    return true;
  }

 private:
  std::string objectName;
  int steps = 0;
};

class SceneLoading : public HeadlessEngine {
 protected:
  void SetUp() override {
    engine->Scenes().Register(0, "Logo", [] { return std::make_unique<SlowSource>("logo"); });
    engine->Scenes().RegisterCode(2, "Gameplay", [](Scene& s) { s.CreateGameObject("hub").AddComponent<Counter>(); });
  }
};

}  // namespace

TEST_F(SceneLoading, AsyncLoadReportsProgressAndHoldsActivation) {
  auto op = engine->Scenes().LoadSceneAsync(0);
  // Must be cleared before the load has finished preparing, or the scene would go live by itself.
  op->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  Step();
  // Preparation fills only the first 0.9 of the progress: 1/3 * 0.9 = 0.3. The rest is reached on
  // activation.
  EXPECT_NEAR(op->progress(), 0.3f, 1e-5f);
  Step(2);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  Step(5);
  EXPECT_FALSE(op->isDone()) << "held until activation is allowed";
  EXPECT_EQ(engine->Scenes().ActiveScene().Find("logo"), nullptr);

  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  Scene& active = engine->Scenes().ActiveScene();
  EXPECT_EQ(active.name(), "Logo");
  EXPECT_EQ(active.buildIndex(), 0);
  GameObject* logo = active.Find("logo");
  ASSERT_NE(logo, nullptr);
  // The step that activates the scene also runs Start on its objects, so no further frame is
  // needed.
  EXPECT_EQ(logo->GetComponent<Counter>()->starts, 1) << "Start on its first frame";
}

TEST_F(SceneLoading, LoadingReplacesScenesButKeepsPersistentObjects) {
  int destroyed = 0;
  GameObject& session = Create("session");
  session.AddComponent<Counter>().destroyed = &destroyed;
  // Moves session out of reach of the load; local gets no such call and is the one object counted
  // as destroyed.
  platform::DontDestroyOnLoad(session);
  GameObject& local = Create("local");
  local.AddComponent<Counter>().destroyed = &destroyed;
  Ref<GameObject> sessionRef(session), localRef(local);

  engine->Scenes().LoadScene(2);
  EXPECT_TRUE(localRef) << "loading happens on the next frame";
  Step();
  EXPECT_FALSE(localRef);
  EXPECT_TRUE(sessionRef);
  EXPECT_EQ(destroyed, 1);
  EXPECT_NE(engine->Scenes().ActiveScene().Find("hub"), nullptr);
  EXPECT_NE(platform::FindObjectOfType<Counter>(), nullptr);
}

TEST_F(SceneLoading, UnknownIndexFailsWithMessage) {
  // No scene is registered under 7, so the operation comes back already finished and failed,
  // without a step.
  auto op = engine->Scenes().LoadSceneAsync(7);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_NE(op->error().find("7"), std::string::npos);
  std::string error;
  EXPECT_FALSE(engine->Scenes().LoadSceneNow(9, &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(SceneLoading, EngineTeardownDestroysEverything) {
  int destroyed = 0;
  engine->Scenes().LoadSceneNow(2);
  GameObject& keep = Create("keep");
  keep.AddComponent<Counter>().destroyed = &destroyed;
  platform::DontDestroyOnLoad(keep);
  // Both counters report to the same variable, one in the loaded scene and one on a persistent
  // object, so 2 means teardown reached both.
  engine->Scenes().ActiveScene().Find("hub")->GetComponent<Counter>()->destroyed = &destroyed;
  const size_t before = platform::Object::LiveCount();
  // Makes sure objects were alive beforehand; otherwise the final count of zero would prove
  // nothing.
  ASSERT_GE(before, 4u);
  // Destroys the engine inside the test, while the local counter still exists and the results can
  // be checked.
  engine.reset();
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(platform::Object::LiveCount(), 0u);
}
