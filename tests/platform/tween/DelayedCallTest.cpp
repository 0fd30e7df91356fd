/*
 * Checks callbacks that run after a delay: on scaled or unscaled time, repeated by loops, cut
 * short by Kill or Complete, and dropped along with their owner. The fixture advances time frame
 * by frame, and Frames converts seconds to a frame count, so the tests can look at the exact frame
 * on which a call is due.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "support/TweenFixture.h"

using platform::Tween;
using platform::Tweens;
using testing_support::Frames;
using testing_support::TweenFixture;
using testing_support::TweenOwner;

namespace {

using DelayedCallTest = TweenFixture;

TEST_F(DelayedCallTest, RunsOnceWhenTheTimeIsUp) {
  int calls = 0;
  Tween call = Tweens::DelayedCall(0.5f, [&] { ++calls; });
  // Stops one frame short of the delay, so the single Step below is the one that must fire the
  // call.
  Step(Frames(0.5f) - 1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(call.IsActive());
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(call.IsActive());
  Step(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(DelayedCallTest, ScaledOrUnscaledTime) {
  int scaled = 0;
  int unscaled = 0;
  Tweens::DelayedCall(0.3f, [&] { ++scaled; });
  Tweens::DelayedCall(
      0.3f, [&] { ++unscaled; }, true);
  platform::Time::SetTimeScale(0.0f);
  Step(Frames(0.3f));
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  platform::Time::SetTimeScale(1.0f);
  // The scaled call gained no time while the scale was 0, so it still needs its full 0.3 s.
  Step(Frames(0.3f));
  EXPECT_EQ(scaled, 1);
}

TEST_F(DelayedCallTest, KillCancelsAndCompleteRunsAtOnce) {
  int calls = 0;
  // The calls add 1 and 10, so the sum tells which of them ran: 10 means only the hurried one.
  Tween cancelled = Tweens::DelayedCall(0.5f, [&] { calls += 1; });
  Tween hurried = Tweens::DelayedCall(0.5f, [&] { calls += 10; });
  Step();
  cancelled.Kill();
  hurried.Complete();
  EXPECT_EQ(calls, 10);
  Step(60);
  EXPECT_EQ(calls, 10);
}

TEST_F(DelayedCallTest, LoopsRepeatTheCall) {
  int calls = 0;
  bool done = false;
  Tweens::DelayedCall(0.25f, [&] { ++calls; }).SetLoops(3).OnComplete([&] { done = true; });
  // Two of the three rounds end within 0.5 s. OnComplete waits for the last, at 0.75 s.
  Step(Frames(0.5f));
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(done);
  Step(Frames(0.25f));
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(done);
}

TEST_F(DelayedCallTest, BoundToAnOwnerThatDiesFirst) {
  auto& owner = Create("owner").AddComponent<TweenOwner>();
  auto& object = Create("object");
  int calls = 0;
  // The callback touches its owner, so running it after the owner's destruction would reach a dead
  // object. The binding must prevent that.
  Tween byComponent = Tweens::DelayedCall(owner, 0.5f, [&owner, &calls] {
    ++owner.hits;
    ++calls;
  });
  Tween byObject = Tweens::DelayedCall(
      object, 0.5f, [&calls] { ++calls; }, true);
  Step();
  platform::Destroy(owner);
  platform::Destroy(object);
  Step();
  EXPECT_FALSE(byComponent.IsActive());
  EXPECT_FALSE(byObject.IsActive());
  Step(60);
  EXPECT_EQ(calls, 0);
}

}  // namespace
