/*
 * Exercises the manager that keeps running tweens in reusable slots and advances them once per
 * frame. Tests start jobs through the Tweens functions, step the fixture's engine, and then read
 * the active count, the pool size or the handles. A handle must keep telling its own tween from a
 * later one in the same slot, even after the engine is replaced. The last test requires that
 * steady playback allocates no memory.
 */
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "support/AllocationCounter.h"
#include "support/TweenFixture.h"

using platform::Component;
using platform::LoopType;
using platform::Transform;
using platform::Tween;
using platform::Tweens;
using platform::Vector3;
using testing_support::AllocationCounter;
using testing_support::Frames;
using testing_support::TweenFixture;
using testing_support::TweenOwner;

namespace {

using TweenManagerTest = TweenFixture;

TEST_F(TweenManagerTest, TheModuleIsCreatedOnFirstUse) {
  EXPECT_EQ(platform::TweenManager::Current(), nullptr);
  Tweens::DelayedCall(1.0f, [] {});
  EXPECT_EQ(platform::TweenManager::Current(), &Manager());
  EXPECT_EQ(Manager().ActiveCount(), 1u);
}

TEST_F(TweenManagerTest, DeadTweensGiveTheirSlotsBack) {
  Transform& t = Create("thing").transform();
  for (int wave = 0; wave < 5; ++wave) {
    for (int i = 0; i < 100; ++i) Tweens::LocalMove(t, Vector3(static_cast<float>(i), 0, 0), 0.1f);
    Step(Frames(0.1f));
    EXPECT_EQ(Manager().ActiveCount(), 0u);
  }
  // Each wave finishes within its 6 frames, so the next one reuses its slots and the pool stays at
  // 100 instead of growing to 500.
  EXPECT_EQ(Manager().PoolSize(), 100u);
}

TEST_F(TweenManagerTest, AStaleHandleNeverReachesTheTweenInItsSlot) {
  Transform& t = Create("thing").transform();
  Tween first = Tweens::LocalMove(t, Vector3(1, 0, 0), 0.1f);
  Step(Frames(0.1f));
  ASSERT_FALSE(first.IsActive());
  Tween second = Tweens::LocalMove(t, Vector3(5, 0, 0), 1.0f);
  ASSERT_EQ(Manager().PoolSize(), 1u);  // the same slot
  first.Kill();
  first.Pause();
  // Had this reached the second tween it would loop forever, and the check after one more second
  // would find it still active.
  first.SetLoops(-1);
  EXPECT_TRUE(second.IsActive());
  EXPECT_TRUE(second.IsPlaying());
  EXPECT_FALSE(first == second);
  Step(Frames(1.0f));
  EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenManagerTest, HandlesFromAnEarlierEngineStayInert) {
  Tween old = Tweens::DelayedCall(1.0f, [] {});
  engine.reset();
  EXPECT_FALSE(old.IsActive());
  engine = std::make_unique<platform::Engine>();
  int calls = 0;
  Tween fresh = Tweens::DelayedCall(1.0f, [&] { ++calls; });
  old.Kill();
  // The fresh tween is the first one in the new engine and may well sit in the same slot as the
  // old one did; Kill on the old handle must still miss it.
  EXPECT_TRUE(fresh.IsActive());
}

TEST_F(TweenManagerTest, ATweenCreatedInACallbackStartsOnTheNextFrame) {
  Transform& t = Create("thing").transform();
  Tween follower;
  int frameOfFollowerStart = 0;
  Tweens::DelayedCall(0.1f, [&] {
    follower = Tweens::LocalMove(t, Vector3(1, 0, 0), 1.0f).OnStart([&] {
      frameOfFollowerStart = static_cast<int>(platform::Time::frameCount());
    });
  });
  Step(Frames(0.1f));
  EXPECT_TRUE(follower.IsActive());
  // The outer call fires in frame 6 and creates the follower there, but the 0 shows it has not
  // started yet; it starts in frame 7.
  EXPECT_EQ(frameOfFollowerStart, 0);
  Step();
  EXPECT_EQ(frameOfFollowerStart, Frames(0.1f) + 1);
}

TEST_F(TweenManagerTest, TweensAdvanceAfterUpdateAndBeforeLateUpdate) {
  struct Watcher : Component {
    Transform* watched = nullptr;
    float inUpdate = -1.0f;
    float inLateUpdate = -1.0f;
    void Update() override { inUpdate = watched->localPosition().x; }
    void LateUpdate() override { inLateUpdate = watched->localPosition().x; }
  };
  Transform& t = Create("thing").transform();
  auto& watcher = Create("watcher").AddComponent<Watcher>();
  watcher.watched = &t;
  Step();  // Start
  // 60 units in one second is 1 unit a frame: Update still reads 0, and LateUpdate of the same
  // frame reads 1.
  Tweens::LocalMove(t, Vector3(60, 0, 0), 1.0f).SetEase(platform::Ease::Linear);
  Step();
  EXPECT_FLOAT_EQ(watcher.inUpdate, 0.0f);
  EXPECT_NEAR(watcher.inLateUpdate, 1.0f, 1e-4f);
}

TEST_F(TweenManagerTest, SteadyFramesAllocateNothing) {
  auto& owner = Create("owner").AddComponent<TweenOwner>();
  std::vector<Transform*> things;
  for (int i = 0; i < 50; ++i) things.push_back(&Create("thing").transform());
  float value = 0.0f;
  for (Transform* t : things) {
    Tweens::Move(*t, Vector3(1, 2, 3), 0.5f).SetLoops(-1, LoopType::Yoyo).SetLink(owner).OnUpdate([&owner] {
      ++owner.hits;
    });
    Tweens::LocalRotate(*t, Vector3(0, 360, 0), 1.0f, platform::RotateMode::FastBeyond360).SetLoops(-1);
  }
  Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.3f).SetLoops(-1, LoopType::Incremental);
  Tweens::Sequence()
      .Append(Tweens::Scale(*things[0], 2.0f, 0.25f))
      .AppendCallback([&owner] { ++owner.hits; })
      .Append(Tweens::Scale(*things[0], 1.0f, 0.25f))
      .SetLoops(-1, LoopType::Yoyo);
  Tweens::DelayedCall(owner, 0.2f, [&owner] { ++owner.hits; }).SetLoops(-1);
  Step(3);  // first frames capture start values

  {
    AllocationCounter control;  // the counter does see allocations
    auto probe = std::make_unique<int>(1);
    ASSERT_EQ(control.Count(), 1u);
  }
  // Made only after the setup and the control block, so allocations from building tweens are not
  // counted. The 2 s that follow carry the 0.5 s loops through about four wraps, which brings loop
  // restarts under the check too.
  AllocationCounter counter;
  Step(Frames(2.0f));
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(owner.hits, 0);
}

}  // namespace
