/*
 * Checks that a tween, sequence or delayed call linked to an owner ends with that owner and does
 * not call back into it afterwards. The tests link a job to a component or object, then destroy or
 * disable the owner, or let the job end first, and advance fixed frames. A destroy takes effect at
 * the end of the next step, so the checks follow that step. The active count and the owner's
 * lifetime count show whether anything is left behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "support/TweenFixture.h"

using platform::Ease;
using platform::GameObject;
using platform::LinkBehaviour;
using platform::Sequence;
using platform::Transform;
using platform::Tween;
using platform::Tweens;
using platform::Vector3;
using testing_support::ExpectNear;
using testing_support::Frames;
using testing_support::TweenFixture;
using testing_support::TweenOwner;

namespace {

using TweenLinkTest = TweenFixture;

// What runs after the owner died: counted here, in the test, and also written
// into the (by then freed) owner so AddressSanitizer reports it.
struct Runs {
  int afterDeath = 0;
  int kills = 0;
  bool ownerDead = false;
};

void Hit(TweenOwner& owner, Runs& runs) {
  ++owner.hits;
  if (runs.ownerDead) ++runs.afterDeath;
}

TEST_F(TweenLinkTest, DestroyingTheOwnerStopsEveryKindOfJobMidFlight) {
  struct Case {
    const char* name;
    std::function<Tween(TweenOwner&, Transform&, Runs&)> start;
  };
  const Case cases[] = {
      {"tween",
       [](TweenOwner& owner, Transform& moved, Runs& runs) {
         return Tweens::Move(moved, Vector3(10, 0, 0), 1.0f)
             .SetLink(owner)
             .OnUpdate([&] { Hit(owner, runs); })
             .OnComplete([&] { Hit(owner, runs); })
             .OnKill([&] { ++runs.kills; });
       }},
      {"sequence mid-step",
       [](TweenOwner& owner, Transform& moved, Runs& runs) -> Tween {
         // The owner dies about 0.5 s in, during the first Move, so its completion, the callback
         // and the start of Scale still lie ahead and must be dropped with the sequence that holds
         // the link.
         return Tweens::Sequence()
             .Append(Tweens::Move(moved, Vector3(10, 0, 0), 1.0f).OnComplete([&] { Hit(owner, runs); }))
             .AppendCallback([&] { Hit(owner, runs); })
             .Append(Tweens::Scale(moved, 2.0f, 1.0f).OnStart([&] { Hit(owner, runs); }))
             .SetLink(owner)
             .OnComplete([&] { Hit(owner, runs); })
             .OnKill([&] { ++runs.kills; });
       }},
      {"delayed call",
       [](TweenOwner& owner, Transform&, Runs& runs) {
         return Tweens::DelayedCall(owner, 1.0f, [&] { Hit(owner, runs); }).OnKill([&] { ++runs.kills; });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& ownerObject = Create("owner");
    auto& owner = ownerObject.AddComponent<TweenOwner>();
    Transform& moved = Create("moved").transform();
    Runs runs;
    Tween job = c.start(owner, moved, runs);
    Step(Frames(0.5f));
    platform::Destroy(ownerObject);
    Step();  // the owner is destroyed at the end of this frame
    // Set only after the destroying frame has run, because a callback in that frame may still come
    // before the owner goes. From here on a single Hit fails the case.
    runs.ownerDead = true;
    const Vector3 held = moved.position();
    // The longest job, the sequence, lasts 2 s, so three more seconds would reach each remaining
    // callback if the job had survived.
    Step(Frames(3.0f));
    EXPECT_EQ(runs.afterDeath, 0);
    EXPECT_EQ(runs.kills, 1);
    EXPECT_FALSE(job.IsActive());
    ExpectNear(moved.position(), held);
    EXPECT_EQ(Manager().ActiveCount(), 0u);
  }
}

TEST_F(TweenLinkTest, AnObjectOwnerBindsLikeAComponent) {
  GameObject& owner = Create("owner");
  Transform& moved = Create("moved").transform();
  Tween tween = Tweens::Move(moved, Vector3(10, 0, 0), 1.0f).SetLink(owner);
  Step();
  platform::Destroy(owner);
  Step();
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenLinkTest, DestroyingAComponentOwnerAloneStopsItsTweens) {
  GameObject& object = Create("object");
  auto& owner = object.AddComponent<TweenOwner>();
  // The target is the transform of the same object, which outlives the component, so only the link
  // can end this tween.
  Tween tween = Tweens::Move(object.transform(), Vector3(10, 0, 0), 1.0f).SetLink(owner);
  Step();
  platform::Destroy(owner);
  Step();
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(object.IsDestroyed());
}

TEST_F(TweenLinkTest, LinkingToAnOwnerBeingDestroyedKillsAtOnce) {
  // A component that starts a tween on itself while it is destroyed.
  struct Leaving : TweenOwner {
    Tween farewell;
    void OnDestroy() override {
      // The link is made while this component is already in OnDestroy, so SetLink has to end the
      // tween itself instead of waiting for the owner to go.
      farewell = Tweens::Scale(transform(), 0.0f, 1.0f).SetLink(*this).OnComplete([this] { ++hits; });
    }
  };
  GameObject& object = Create("leaving");
  auto& leaving = object.AddComponent<Leaving>();
  Step();
  platform::Destroy(leaving);
  Step();
  EXPECT_EQ(Manager().ActiveCount(), 0u);
  // Outlasts the 1 s farewell, so a surviving tween would complete here and write hits in the
  // destroyed component.
  Step(Frames(2.0f));
}

TEST_F(TweenLinkTest, DisablingTheOwner) {
  struct Case {
    const char* name;
    LinkBehaviour behaviour;
    bool activeAfterDisable;
    float xAtEnd;  // 1 s from 0 to 10, disabled for 0.5 s from 0.25 s
  };
  const Case cases[] = {
      {"kill on destroy keeps playing", LinkBehaviour::KillOnDestroy, true, 10.0f},
      {"kill on disable", LinkBehaviour::KillOnDisable, false, 2.5f},
      {"pause on disable", LinkBehaviour::PauseOnDisable, true, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject& ownerObject = Create("owner");
    auto& owner = ownerObject.AddComponent<TweenOwner>();
    Transform& moved = Create("moved").transform();
    // Linear ease makes x ten times the played time: 0.25 s before and 0.25 s after the gap give 5
    // when paused, 0.25 s alone gives 2.5 when killed, and playing through the gap gives the full
    // 10.
    Tween tween = Tweens::LocalMove(moved, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetLink(owner, c.behaviour);
    Step(Frames(0.25f));
    ownerObject.SetActive(false);
    Step(Frames(0.5f));
    EXPECT_EQ(tween.IsActive(), c.activeAfterDisable);
    ownerObject.SetActive(true);
    Step(Frames(0.25f));
    EXPECT_NEAR(moved.localPosition().x, c.xAtEnd, 1e-3f);
  }
}

TEST_F(TweenLinkTest, EndingNormallyLeavesTheOwnersLifetimeBagAsItWas) {
  auto& owner = Create("owner").AddComponent<TweenOwner>();
  const size_t before = owner.GetLifetime().Count();
  for (int i = 0; i < 50; ++i) Tweens::DelayedCall(owner, 0.1f, [] {});
  Tween killed = Tweens::Scale(owner.transform(), 2.0f, 1.0f).SetLink(owner);
  // Each link holds one entry in the bag: 50 delayed calls plus one tween make 51. Entries must go
  // when a job ends, by Kill or by running out, or a long-lived owner would gather them without
  // limit.
  EXPECT_EQ(owner.GetLifetime().Count(), before + 51);
  killed.Kill();
  Step(Frames(0.2f));
  EXPECT_EQ(owner.GetLifetime().Count(), before);
}

TEST_F(TweenLinkTest, ShuttingTheEngineDownReleasesEveryCallback) {
  auto captured = std::make_shared<int>(0);
  auto& owner = Create("owner").AddComponent<TweenOwner>();
  Transform& moved = Create("moved").transform();
  Tweens::Move(moved, Vector3(1, 0, 0), 5.0f).OnComplete([captured] { ++*captured; });
  Tweens::Sequence().AppendInterval(5.0f).AppendCallback([captured] { ++*captured; }).SetLink(owner);
  Tweens::DelayedCall(5.0f, [captured] { ++*captured; });
  Step();
  // One count for the local pointer and one for each of the three stored callbacks.
  EXPECT_EQ(captured.use_count(), 4);
  engine.reset();
  // The engine drops the callbacks without running them, so the count falls to the local pointer
  // and the value stays 0.
  EXPECT_EQ(captured.use_count(), 1);
  EXPECT_EQ(*captured, 0);
}

}  // namespace
