/*
 * Drives hold regions through OnEnter, OnExit and passing time, and checks the progress, the
 * published events, the scaling, the icon pulse and the effects that follow. A test that needs the
 * events attaches a HoldLog before the first OnEnter, then moves time on with Advance or Step and
 * compares what was logged. Expected moments follow from a 1.5 s fill and a 0.2 s drain, and the
 * waits stop a little before or after them so that frame rounding can't decide a result.
 */
#include "player/HoldInteractRegion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "items/Item.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/rx/Disposable.h"
#include "player/ActionInteractRegion.h"
#include "player/RegionBurstEffect.h"
#include "player/TriggerInteractRegion.h"
#include "support/RegionFixture.h"

using platform::Vector3;
using platform::rx::Disposable;

namespace {

// What a hold region publishes, as a consumer sees it.
struct HoldLog {
  // The callbacks capture this, so a log has to stay where it was built; a copy would leave them
  // writing into the first object. The subscriptions are made in the constructor body, after the
  // counters have their starting values.
  explicit HoldLog(const HoldInteractRegion& region) {
    subscriptions = {
        region.HoldPercentObservable().Subscribe([this](float p) { percents.push_back(p); }),
        region.HoldCompletedObservable().Subscribe([this] { ++completions; }, [this] { ++endings; }),
        region.InteractingObservable().Subscribe([this](bool v) { interacting.push_back(v); }),
    };
  }
  std::vector<float> percents;
  int completions = 0;
  // Counts the end of the completion stream itself, as opposed to completions, which counts
  // finished holds.
  int endings = 0;
  std::vector<bool> interacting;
  // Declared after the fields the callbacks write to, so the handles are destroyed before those
  // fields are.
  std::vector<Disposable> subscriptions;
};

enum class HoldRegionKind { Trigger, Action };

// The text serves both as the name handed to Spawn and as the trace label, so changing it changes
// which region is spawned.
std::string Name(HoldRegionKind kind) { return kind == HoldRegionKind::Trigger ? "TriggerRegion" : "ActionRegion"; }

class HoldInteractRegionTest : public testing_support::RegionFixture {
 protected:
  // Returns the shared base type, so a test body runs unchanged for both kinds; what only one kind
  // offers needs a cast.
  HoldInteractRegion& Make(HoldRegionKind kind) {
    if (kind == HoldRegionKind::Trigger) return Spawn<TriggerInteractRegion>(Name(kind));
    return Spawn<ActionInteractRegion>(Name(kind));
  }
  // The path is relative to the region, with slashes between child names. It has to lead to an
  // existing part, because the result is dereferenced.
  static platform::Transform& Part(HoldInteractRegion& region, std::string_view path) {
    platform::Transform* found = region.transform().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  // Takes x to stand for the whole scale; y and z are not looked at.
  static float ScaleOf(HoldInteractRegion& region, std::string_view path) { return Part(region, path).localScale().x; }
};

constexpr HoldRegionKind BothKinds[] = {HoldRegionKind::Trigger, HoldRegionKind::Action};

TEST_F(HoldInteractRegionTest, StandingFillsOverFillTimeAndCompletesOncePerStay) {
  for (HoldRegionKind kind : BothKinds) {
    SCOPED_TRACE(Name(kind));
    HoldInteractRegion& region = Make(kind);
    // The waits below are fixed numbers worked out from 1.5 s, so the test stops here if the fill
    // time differs.
    ASSERT_FLOAT_EQ(region.FillTime(), 1.5f);
    HoldLog log(region);
    region.OnEnter();
    EXPECT_TRUE(region.IsInteracting());
    // Exactly one entry also shows that subscribing published nothing by itself.
    EXPECT_EQ(log.interacting, std::vector<bool>{true});
    Advance(0.75f);
    EXPECT_NEAR(region.GetHoldPercent(), 0.5f, 0.02f) << "linear";
    // 0.75 + 0.7 = 1.45 s in the region, 0.05 s short of full; the next 0.1 s crosses the mark.
    Advance(0.7f);
    EXPECT_EQ(log.completions, 0);
    Advance(0.1f);
    EXPECT_EQ(log.completions, 1);
    EXPECT_FLOAT_EQ(region.GetHoldPercent(), 1.0f);
    Advance(3.0f);
    EXPECT_EQ(log.completions, 1) << "once per stay";
    EXPECT_FLOAT_EQ(region.GetHoldPercent(), 1.0f) << "stays full while the player stands there";
    EXPECT_FLOAT_EQ(log.percents.back(), 1.0f) << "every value set is published";
    region.OnExit();
    // A little longer than the drain, so the exact comparison with 0 sees the settled value.
    Advance(0.25f);
    EXPECT_FLOAT_EQ(region.GetHoldPercent(), 0.0f) << "drains in 0.2 s";
    EXPECT_FALSE(region.IsInteracting());
    EXPECT_EQ(log.interacting, (std::vector<bool>{true, false}));
    region.OnEnter();
    Advance(1.55f);
    EXPECT_EQ(log.completions, 2) << "a new stay completes again";
  }
}

TEST_F(HoldInteractRegionTest, SteppingBackInRefillsFromThePartlyDrainedValueOverTheFullTime) {
  for (HoldRegionKind kind : BothKinds) {
    SCOPED_TRACE(Name(kind));
    HoldInteractRegion& region = Make(kind);
    HoldLog log(region);
    region.OnEnter();
    Advance(1.0f);
    // One second of a 1.5 s fill.
    EXPECT_NEAR(region.GetHoldPercent(), 2.0f / 3.0f, 0.02f);
    region.OnExit();
    // Half the drain time takes half of what was there: 2/3 becomes 1/3.
    Advance(0.1f);
    const float drained = region.GetHoldPercent();
    EXPECT_NEAR(drained, 1.0f / 3.0f, 0.03f) << "half of the 0.2 s drain";
    region.OnEnter();
    Step();
    EXPECT_GE(region.GetHoldPercent(), drained) << "refills from where it was, not from 0";
    // At the original rate the missing 2/3 would need just 1.0 s and would complete within this
    // wait. No completion by now shows that the refill is stretched over the whole 1.5 s; the next
    // 0.12 s passes that point.
    Advance(1.4f);
    EXPECT_EQ(log.completions, 0) << "the full fill time again, whatever the start";
    Advance(0.12f);
    EXPECT_EQ(log.completions, 1);
  }
}

TEST_F(HoldInteractRegionTest, LeavingCancelsAPendingCompletion) {
  for (HoldRegionKind kind : BothKinds) {
    SCOPED_TRACE(Name(kind));
    HoldInteractRegion& region = Make(kind);
    HoldLog log(region);
    region.OnEnter();
    // Leaves 0.05 s before completion, so a completion that was merely delayed or still scheduled
    // would show up in the long wait that follows.
    Advance(1.45f);
    region.OnExit();
    Advance(2.0f);
    EXPECT_EQ(log.completions, 0);
    EXPECT_FLOAT_EQ(region.GetHoldPercent(), 0.0f);
  }
}

TEST_F(HoldInteractRegionTest, ASecondEnterIsIgnoredByTriggerRegionsAndRestartsActionRegions) {
  struct Case {
    HoldRegionKind kind;
    float secondsAfterSecondEnter;  // until completion
    int enterStates;                // trigger regions only
  };
  // Both kinds get their second enter after 1.0 s. A trigger region goes on and needs the
  // remaining 0.5 s, while an action region starts a new 1.5 s. The trigger reports a single enter
  // state for the two calls.
  const Case cases[] = {{HoldRegionKind::Trigger, 0.5f, 1}, {HoldRegionKind::Action, 1.5f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.kind));
    HoldInteractRegion& region = Make(c.kind);
    HoldLog log(region);
    std::vector<bool> enterStates;
    Disposable entering;
    // The cast fails for action regions, so nothing subscribes and their expected count is 0.
    if (auto* trigger = dynamic_cast<TriggerInteractRegion*>(&region)) {
      entering = trigger->EnterStateObservable().Subscribe([&](bool v) { enterStates.push_back(v); });
    }
    region.OnEnter();
    Advance(1.0f);
    region.OnEnter();
    // Stops 0.08 s before the expected completion; the next wait ends 0.04 s after it.
    Advance(c.secondsAfterSecondEnter - 0.08f);
    EXPECT_EQ(log.completions, 0);
    Advance(0.12f);
    EXPECT_EQ(log.completions, 1);
    EXPECT_EQ(enterStates.size(), static_cast<size_t>(c.enterStates));
  }
}

TEST_F(HoldInteractRegionTest, TriggerRegionsReportEnteringAndLeaving) {
  auto& region = Spawn<TriggerInteractRegion>("TriggerRegion");
  std::vector<bool> states;
  Disposable d = region.EnterStateObservable().Subscribe([&](bool v) { states.push_back(v); });
  region.OnEnter();
  region.OnExit();
  region.OnEnter();
  // No time passes between the calls, so each state has to be published within the call that
  // causes it.
  EXPECT_EQ(states, (std::vector<bool>{true, false, true}));
}

TEST_F(HoldInteractRegionTest, TheContentGrowsWhileOccupiedAndTheTriggerFloorExpands) {
  auto& trigger = Spawn<TriggerInteractRegion>("TriggerRegion");
  auto& action = Spawn<ActionInteractRegion>("ActionRegion", Vector3(4.0f, 0.0f, 0.0f));
  trigger.OnEnter();
  action.OnEnter();
  // Long enough for the scale tweens to end, which the exact comparisons depend on.
  Advance(0.3f);
  EXPECT_FLOAT_EQ(ScaleOf(trigger, "Canvas/Content"), 1.4f);
  EXPECT_FLOAT_EQ(ScaleOf(trigger, "Floor"), 1.2f);
  EXPECT_FLOAT_EQ(ScaleOf(action, "Canvas/Content"), 1.4f);
  EXPECT_FLOAT_EQ(ScaleOf(action, "Floor"), 1.0f) << "action regions keep their floor";
  trigger.OnExit();
  action.OnExit();
  Advance(0.3f);
  EXPECT_FLOAT_EQ(ScaleOf(trigger, "Canvas/Content"), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(trigger, "Floor"), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(action, "Canvas/Content"), 1.0f);
}

TEST_F(HoldInteractRegionTest, HideThenShowLeavesTheProgressAtZeroAndTheContentAtRest) {
  for (HoldRegionKind kind : BothKinds) {
    SCOPED_TRACE(Name(kind));
    HoldInteractRegion& region = Make(kind);
    HoldLog log(region);
    region.OnEnter();
    Advance(1.0f);
    // Hiding comes with 0.5 s of the fill still to go, so a fill that survived would complete in
    // the waits below.
    region.Hide();
    EXPECT_FALSE(region.gameObject().activeSelf());
    // Observers have to hear of the reset, otherwise a display bound to the stream would stay at
    // its last value.
    EXPECT_FLOAT_EQ(log.percents.back(), 0.0f) << "the reset is published";
    EXPECT_FALSE(region.IsInteracting());
    EXPECT_FALSE(log.interacting.back());
    Advance(1.0f);
    region.Show();
    EXPECT_TRUE(region.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(region.GetHoldPercent(), 0.0f);
    // Both scales had grown while the region was occupied. They must be back at 1 on Show without
    // time passing, not tween down in view.
    EXPECT_FLOAT_EQ(ScaleOf(region, "Canvas/Content"), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(region, "Floor"), 1.0f);
    EXPECT_FALSE(region.IsInteracting());
    Advance(1.0f);
    EXPECT_EQ(log.completions, 0) << "hiding cancelled the fill";
    EXPECT_FLOAT_EQ(region.GetHoldPercent(), 0.0f);
  }
}

TEST_F(HoldInteractRegionTest, TheIconPulsesWhileActiveEvenWhileOccupied) {
  HoldInteractRegion& region = Make(HoldRegionKind::Action);
  platform::Transform& icon = Part(region, "Canvas/Content/Icon");
  // The pulse climbs from 1 to 1.3 in 0.5 s and returns at the same pace, so 0.25, 0.5 and 0.75 s
  // give 1.15, 1.3 and 1.15.
  Advance(0.25f);
  EXPECT_NEAR(icon.localScale().x, 1.15f, 0.02f);
  Advance(0.25f);
  EXPECT_NEAR(icon.localScale().x, 1.3f, 0.02f);
  Advance(0.25f);
  EXPECT_NEAR(icon.localScale().x, 1.15f, 0.02f) << "back and forth";
  region.OnEnter();
  region.OnExit();
  const float before = icon.localScale().x;
  // At 0.3 per 0.5 s the icon moves by about 0.06 in this time, so a stopped pulse is easy to tell
  // from a running one.
  Advance(0.1f);
  EXPECT_NE(icon.localScale().x, before) << "entering and leaving kill the region's tweens, not the pulse";
  region.ToggleVisibility(false);
  region.ToggleVisibility(true);
  EXPECT_FLOAT_EQ(icon.localScale().x, 1.0f) << "a reactivated region pulses from 1";
  Advance(0.25f);
  EXPECT_NEAR(icon.localScale().x, 1.15f, 0.02f) << "one pulse, not two";
}

TEST_F(HoldInteractRegionTest, TheCanvasFacesTheCameraAndTheRingStartsEmpty) {
  HoldInteractRegion& region = Make(HoldRegionKind::Action);
  const platform::Quaternion expected = platform::math::Euler(CameraAngles);
  const platform::Quaternion actual = Part(region, "Canvas").rotation();
  // A quaternion and its negative describe the same rotation, so the sign of the dot product is
  // dropped; a value of 1 means equal orientation.
  EXPECT_NEAR(std::abs(glm::dot(expected, actual)), 1.0f, 1e-4f);
  auto* fill = Part(region, "Canvas/Content/Fill").gameObject().GetComponent<platform::ui::Image>();
  ASSERT_NE(fill, nullptr);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
  // Setting the percent updates the ring at once, without a frame in between.
  region.SetHoldPercent(0.4f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.4f);
}

TEST_F(HoldInteractRegionTest, ANullEffectPointKeepsThePreviousOne) {
  HoldInteractRegion& region = Make(HoldRegionKind::Action);
  platform::GameObject& point = Create("Point");
  region.SetFXSpawnPoint(&point.transform());
  region.SetFXSpawnPoint(nullptr);
  EXPECT_EQ(region.FXSpawnPoint(), &point.transform());
}

// Gives tests the effect template, which prefabs author.
class EffectActionRegion : public ActionInteractRegion {
 public:
  using ActionInteractRegion::triggerFXPrefab;
};

TEST_F(HoldInteractRegionTest, TheTriggerEffectSpawnsAtItsPointWithSoundAndHaptic) {
  auto& region = Create("Region").AddComponent<EffectActionRegion>();
  region.transform().SetPosition(Vector3(-3.0f, 0.0f, 2.0f));
  // An item prefab serves as the effect, so spawned effects can be counted by looking for Item
  // components.
  region.triggerFXPrefab = platform::Prefab::Load("items/Grass");
  platform::GameObject& point = Create("Point");
  point.transform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
  auto& audio = engine->GetModule<platform::Audio>();
  // The audio statistics are compared by difference, so sounds played earlier don't matter.
  const int shotsBefore = audio.stats().oneShots;

  // A point passed in takes precedence over the region's own position, which differs on each axis.
  region.PlayTriggerFX(&point.transform());
  EXPECT_EQ(audio.stats().lastOneShot, "Success");
  EXPECT_EQ(audio.stats().oneShots, shotsBefore + 1);
  ASSERT_EQ(haptics->Played().size(), 1u);
  EXPECT_EQ(haptics->Played()[0], platform::HapticPattern::MediumImpact);
  std::vector<Item*> effects = platform::FindObjectsOfType<Item>();
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0]->transform().position(), Vector3(1.0f, 2.0f, 3.0f));

  // The first form uses the region's own point, or the region without one.
  region.PlayTriggerFX();
  effects = platform::FindObjectsOfType<Item>();
  ASSERT_EQ(effects.size(), 2u);
  // Relies on the search listing the newer effect second.
  EXPECT_EQ(effects[1]->transform().position(), Vector3(-3.0f, 0.0f, 2.0f));
  EXPECT_EQ(haptics->Played().size(), 2u);

  // Without a template: only the sound and the haptic.
  auto& plain = Create("Plain").AddComponent<EffectActionRegion>();
  plain.PlayTriggerFX();
  EXPECT_EQ(platform::FindObjectsOfType<Item>().size(), 2u);
  EXPECT_EQ(haptics->Played().size(), 3u);
}

TEST_F(HoldInteractRegionTest, TheShippedActionEffectBurstsAndCleansUpAfterItself) {
  auto& region = Spawn<ActionInteractRegion>("ActionRegion", Vector3(1.0f, 0.0f, 2.0f));
  region.PlayTriggerFX();
  std::vector<RegionBurstEffect*> bursts = platform::FindObjectsOfType<RegionBurstEffect>();
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->transform().position(), Vector3(1.0f, 0.0f, 2.0f));
  // Gives the particle system two frames to emit before it is counted.
  Step(2);
  auto* particles = bursts[0]->GetComponent<platform::ParticleSystem>();
  ASSERT_NE(particles, nullptr);
  EXPECT_GT(particles->particleCount(), 0);
  // The burst is gone after this, so the pointers in bursts must not be used any more.
  Advance(RegionBurstEffect::Lifetime);
  EXPECT_TRUE(platform::FindObjectsOfType<RegionBurstEffect>().empty());
}

TEST_F(HoldInteractRegionTest, DestroyingTheRegionEndsItsStreamsWithoutCompleting) {
  auto& region = Spawn<TriggerInteractRegion>("TriggerRegion");
  HoldLog log(region);
  Disposable entering = region.EnterStateObservable().Subscribe([] {});
  region.OnEnter();
  Advance(0.5f);
  region.Destroy();
  // The region reference is dead from here on; only the log's handles are still read.
  Step();
  for (const Disposable& d : log.subscriptions) EXPECT_TRUE(d.IsDisposed());
  EXPECT_TRUE(entering.IsDisposed());
  EXPECT_EQ(log.endings, 0) << "disposed, not completed";
  // 0.5 s before the destruction plus this wait gives 2.0 s, well past the fill time.
  Advance(1.5f);
  EXPECT_EQ(log.completions, 0) << "the fill died with the region";
}

}  // namespace
