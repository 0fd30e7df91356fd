/*
 * Pins down when the engine calls component hooks and when objects really go away. Most tests add
 * recorders that write each hook into a shared log, step the engine frame by frame and compare the
 * log with an exact sequence. Callbacks inside the hooks create or destroy objects in the middle
 * of a frame. Other tests cover references, lookups, application events, next-frame calls, time,
 * engine hooks and the per-frame lists.
 */
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

using platform::Component;
using platform::GameObject;
using platform::Ref;
using testing_support::HeadlessEngine;

namespace {

// Records every lifecycle call as "name:Hook".
class Recorder : public Component {
 public:
  // The log is held by reference and written until OnDestroy, so it must outlive the component.
  explicit Recorder(std::vector<std::string>& calls, std::string name = "r") : calls(calls), name(std::move(name)) {}
  std::function<void()> onUpdate;
  std::function<void()> onStart;
  std::function<void()> onDestroy;

 protected:
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void Start() override {
    // Logged before the callback runs, so whatever the callback sets off appears after this entry.
    Add("Start");
    if (onStart) onStart();
  }
  void Update() override {
    Add("Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { Add("LateUpdate"); }
  void OnDisable() override { Add("OnDisable"); }
  void OnDestroy() override {
    Add("OnDestroy");
    if (onDestroy) onDestroy();
  }

 private:
  void Add(const char* hook) { calls.push_back(name + ":" + hook); }
  std::vector<std::string>& calls;
  std::string name;
};

using LifecycleLog = std::vector<std::string>;

// The record outlives the engine, whose teardown still calls OnDisable/OnDestroy.
struct LogHolder {
  LifecycleLog calls;
};
// Bases are destroyed in reverse order of listing. LogHolder comes first and so dies last;
// swapped, the engine's teardown would write into a destroyed vector.
class Lifecycle : public LogHolder, public HeadlessEngine {};

}  // namespace

TEST_F(Lifecycle, LifecycleRunsInDocumentedOrder) {
  GameObject& go = Create("a");
  Recorder& r = go.AddComponent<Recorder>(calls);
  // AddComponent runs Awake and OnEnable before it returns, while Start waits for the next frame.
  EXPECT_EQ(calls, (LifecycleLog{"r:Awake", "r:OnEnable"}));
  Step();
  EXPECT_EQ(calls, (LifecycleLog{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
  calls.clear();
  platform::Destroy(go);
  EXPECT_EQ(calls, LifecycleLog{}) << "destroy is deferred to the end of the frame";
  // A reference can still be taken after Destroy, because the component lives until the coming
  // frame ends.
  Ref<Recorder> ref(r);
  Step();
  // The marked object gets one more full frame of updates before OnDisable and OnDestroy.
  EXPECT_EQ(calls, (LifecycleLog{"r:Update", "r:LateUpdate", "r:OnDisable", "r:OnDestroy"}));
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, InactiveObjectDefersAwakeUntilActivated) {
  GameObject& parent = Create("parent");
  // Switched off before the child exists, so the recorder is added under an inactive parent and
  // not even Awake may run.
  parent.SetActive(false);
  GameObject& child = Create("child", &parent.transform());
  child.AddComponent<Recorder>(calls);
  Step();
  EXPECT_EQ(calls, LifecycleLog{});
  EXPECT_FALSE(child.activeInHierarchy());
  // The child's own flag stays true; only the parent's state holds it back, and activating the
  // parent is enough to wake it.
  EXPECT_TRUE(child.activeSelf());

  parent.SetActive(true);
  EXPECT_EQ(calls, (LifecycleLog{"r:Awake", "r:OnEnable"}));
  Step();
  // The second round adds just OnDisable and OnEnable to the log, with no step needed for either.
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(calls,
            (LifecycleLog{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate", "r:OnDisable", "r:OnEnable"}))
      << "Awake and Start run once only";
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdatesAndNoStartUntilEnabled) {
  Recorder& r = Create().AddComponent<Recorder>(calls);
  // Disabled before its first frame, so Start stays pending through both steps and runs only after
  // the component is enabled again.
  r.SetEnabled(false);
  Step(2);
  EXPECT_EQ(calls, (LifecycleLog{"r:Awake", "r:OnEnable", "r:OnDisable"}));
  calls.clear();
  r.SetEnabled(true);
  Step();
  EXPECT_EQ(calls, (LifecycleLog{"r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
}

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject& go = Create();
  Recorder& a = go.AddComponent<Recorder>(calls, "a");
  // Update runs in both steps; the flag keeps the second one from adding another component.
  bool added = false;
  a.onUpdate = [&] {
    if (!added) {
      added = true;
      go.AddComponent<Recorder>(calls, "b");
    }
  };
  Step();
  // b wakes inside a's Update but gets no LateUpdate in this frame, since it has not started yet.
  EXPECT_EQ(calls,
            (LifecycleLog{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "b:Awake", "b:OnEnable", "a:LateUpdate"}));
  calls.clear();
  Step();
  // b's Start comes before every Update of the frame, including that of a, which was added
  // earlier.
  EXPECT_EQ(calls, (LifecycleLog{"b:Start", "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateIsSafeAndOnDestroyMayDestroyMore) {
  GameObject& a = Create("a");
  GameObject& b = Create("b");
  GameObject& c = Create("c");
  Recorder& ra = a.AddComponent<Recorder>(calls, "a");
  Recorder& rb = b.AddComponent<Recorder>(calls, "b");
  c.AddComponent<Recorder>(calls, "c");
  Ref<GameObject> refA(a), refB(b), refC(c);
  Step();
  ra.onUpdate = [&] { platform::Destroy(b); };
  // Runs while the end-of-frame destruction is already under way, and c must still go in that same
  // pass.
  rb.onDestroy = [&] { platform::Destroy(c); };
  calls.clear();
  Step();
  EXPECT_FALSE(refB);
  EXPECT_FALSE(refC);
  EXPECT_TRUE(refA);
  // b still updates this frame: destruction happens at the end of the frame.
  EXPECT_EQ(calls, (LifecycleLog{"a:Update", "b:Update", "c:Update", "a:LateUpdate", "b:LateUpdate", "c:LateUpdate",
                                 "b:OnDisable", "b:OnDestroy", "c:OnDisable", "c:OnDestroy"}));
  // The callback would call Destroy on b, which is gone by now, so it is cleared before the next
  // step.
  ra.onUpdate = nullptr;
  Step();
}

TEST_F(Lifecycle, RefGoesNullWhenSlotIsReused) {
  GameObject& first = Create("first");
  Ref<GameObject> stale(first);
  const uint32_t slot = first.Slot();
  platform::Destroy(first);
  Step();
  ASSERT_FALSE(stale);
  // Allocate until the freed slot is handed out again.
  GameObject* reuse = nullptr;
  // Tries up to 64 objects, so the test does not depend on the order in which freed slots are
  // handed out.
  for (int i = 0; i < 64 && reuse == nullptr; ++i) {
    GameObject& g = Create("g");
    if (g.Slot() == slot) reuse = &g;
  }
  ASSERT_NE(reuse, nullptr);
  EXPECT_FALSE(stale) << "a reused slot must not revive an old reference";
  EXPECT_TRUE(stale == nullptr);
  // A fresh reference to the same slot works, so the slot is usable and only the old reference
  // stays null.
  EXPECT_EQ(Ref<GameObject>(reuse).Get(), reuse);
}

TEST_F(Lifecycle, DestroyingParentDestroysChildrenAndTheirComponents) {
  GameObject& parent = Create("parent");
  GameObject& child = Create("child", &parent.transform());
  child.AddComponent<Recorder>(calls, "child");
  Ref<GameObject> childRef(child);
  // Taken while everything is still alive, so the difference counts exactly what the destruction
  // frees.
  const size_t before = platform::Object::LiveCount();
  platform::Destroy(parent);
  Step();
  EXPECT_FALSE(childRef);
  EXPECT_EQ(platform::Object::LiveCount(), before - 5) << "two objects, two transforms, one recorder freed";
  EXPECT_EQ(calls.back(), "child:OnDestroy");
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
  GameObject& go = Create();
  Recorder& r = go.AddComponent<Recorder>(calls);
  Ref<Recorder> ref(r);
  platform::Destroy(r);
  EXPECT_EQ(go.GetComponent<Recorder>(), &r) << "still there until the end of the frame";
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
  // The transform stands for the rest of the object, which must survive the loss of one component.
  EXPECT_NE(go.GetComponent<platform::Transform>(), nullptr);
}

TEST_F(Lifecycle, FindsComponentsAndObjectsByPath) {
  GameObject& root = Create("zone");
  GameObject& site = Create("site", &root.transform());
  GameObject& slot = Create("slot", &site.transform());
  Recorder& r = slot.AddComponent<Recorder>(calls);
  EXPECT_EQ(root.Find("site/slot"), &slot);
  EXPECT_EQ(root.Find("site/none"), nullptr);
  // A scene path starts with the root object's name, while Find on an object takes a path relative
  // to it.
  EXPECT_EQ(engine->Scenes().ActiveScene().Find("zone/site/slot"), &slot);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &r);
  // The search upwards includes the object itself, so slot's own transform is found before its
  // parent's.
  EXPECT_EQ(slot.GetComponentInParent<platform::Transform>(), &slot.transform());
  EXPECT_EQ(platform::FindObjectOfType<Recorder>(), &r);
  // Deactivating an ancestor is enough to hide the recorder from the default search; passing true
  // includes inactive objects.
  site.SetActive(false);
  EXPECT_EQ(platform::FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(platform::FindObjectOfType<Recorder>(true), &r);
}

TEST_F(Lifecycle, ApplicationEventsReachAwakeComponents) {
  struct Listener : Component {
    std::vector<std::string> events;
    void OnApplicationPause(bool p) override { events.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { events.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
  };
  Listener& l = Create().AddComponent<Listener>();
  // The events are delivered within these calls, in the order sent, with no step in between.
  engine->SendApplicationPause(true);
  engine->SendApplicationFocus(false);
  engine->SendApplicationQuit();
  EXPECT_EQ(l.events, (std::vector<std::string>{"pause", "blur", "quit"}));
  EXPECT_TRUE(engine->IsQuitting());
}

TEST_F(Lifecycle, NextFrameCallRunsOneFrameLaterUnlessOwnerDies) {
  Recorder& a = Create("a").AddComponent<Recorder>(calls, "a");
  Recorder& b = Create("b").AddComponent<Recorder>(calls, "b");
  // Hides the fixture's log of the same name from here on; the recorders above were already given
  // the log.
  int calls = 0;
  int callsB = 0;
  Step();
  a.CallNextFrame([&] { ++calls; });
  b.CallNextFrame([&] { ++callsB; });
  // b is marked before its call comes due, so that call must never run, while a's runs exactly
  // once.
  platform::Destroy(b.gameObject());
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callsB, 0);
  Step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callsB, 0);
}

TEST_F(Lifecycle, TimeFollowsScaleAndCountsFrames) {
  Step(60);
  EXPECT_NEAR(platform::Time::time(), 1.0f, 1e-4f);
  platform::Time::SetTimeScale(2.0f);
  // One real second at double scale adds two: scaled time goes from 1 to 3, unscaled time only
  // from 1 to 2.
  Step(60);
  EXPECT_NEAR(platform::Time::time(), 3.0f, 1e-4f);
  EXPECT_NEAR(platform::Time::unscaledTime(), 2.0f, 1e-4f);
  EXPECT_NEAR(platform::Time::deltaTime(), 2.0f / 60.0f, 1e-6f);
  EXPECT_EQ(platform::Time::frameCount(), 120);
  // Advance is measured in scaled time here: at scale 2 it moves the clock from 3 to 4, not to 5.
  Advance(1.0f);
  EXPECT_NEAR(platform::Time::time(), 4.0f, 1e-4f);
}

TEST_F(Lifecycle, HooksAddedOrRemovedWhileHooksRunAreSafe) {
  using Phase = platform::Engine::Phase;
  int outer = 0;
  int inner = 0;
  // Declared ahead of the first hook, which captures it by reference; the id is only filled in
  // once the second hook has been added.
  platform::Engine::HookId second = 0;
  engine->AddHook(Phase::Timers, [&] {
    if (outer++ == 0) {
      // Enough hooks to force the list to grow while this one runs.
      for (int i = 0; i < 64; ++i) engine->AddHook(Phase::Timers, [&] { ++inner; });
      // The second hook comes later in this same pass, so it must be skipped although the pass has
      // already begun; one run would add 1000.
      engine->RemoveHook(second);
    }
  });
  second = engine->AddHook(Phase::Timers, [&] { inner += 1000; });
  Step();
  EXPECT_EQ(inner, 0) << "hooks added during a pass start next frame; the removed one never ran";
  Step();
  // Each of the 64 added hooks ran once. The first hook ran again but added no more, as outer was
  // no longer 0.
  EXPECT_EQ(inner, 64);
  EXPECT_EQ(outer, 2);
}

namespace {

// Overrides only the hook it is given; the others stay the defaults.
class UpdateOnlyCounter : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override { ++updates; }
};

class LateOnlyCounter : public Component {
 public:
  int lateUpdates = 0;

 protected:
  void LateUpdate() override { ++lateUpdates; }
};

class Scenery : public Component {};

}  // namespace

// A component whose hook is the default leaves that frame list after its first
// frame, so static scenery costs nothing per frame; overridden hooks keep
// running, across a disable and re-enable too.
TEST_F(Lifecycle, OnlyComponentsThatOverrideAHookStayInItsFrameList) {
  platform::Engine& engine = *platform::Engine::Current();
  // The lists are compared by difference, so components already in them do not affect the result.
  const size_t updatingBefore = engine.UpdatingComponentCount();
  const size_t lateBefore = engine.LateUpdatingComponentCount();
  GameObject& go = Create("a");
  for (int i = 0; i < 50; ++i) go.AddComponent<Scenery>();
  UpdateOnlyCounter& updater = go.AddComponent<UpdateOnlyCounter>();
  LateOnlyCounter& late = go.AddComponent<LateOnlyCounter>();
  // Newly added components may still be listed during their first frame; the second step gives the
  // lists time to settle.
  Step();
  Step();
  EXPECT_EQ(engine.UpdatingComponentCount(), updatingBefore + 1);
  EXPECT_EQ(engine.LateUpdatingComponentCount(), lateBefore + 1);

  // Takes the two components out by different routes, one by its own flag and one through its
  // object, and both must return.
  updater.SetEnabled(false);
  late.gameObject().SetActive(false);
  Step();
  updater.SetEnabled(true);
  late.gameObject().SetActive(true);
  // Read after both are active again, so exactly three frames separate these values from the
  // checks.
  const int updatesBefore = updater.updates;
  const int lateUpdatesBefore = late.lateUpdates;
  Step(3);
  EXPECT_EQ(updater.updates, updatesBefore + 3);
  EXPECT_EQ(late.lateUpdates, lateUpdatesBefore + 3);
}
