/*
 * Runs series of tweens through TweenSequenceExecutor and checks when each step is made, when the
 * completion action fires and what stops both. A step is a function that builds its tween on
 * demand, so it sees the state left by the step before it. The steps come from a list or from a
 * generator that ends by returning nothing. The first one is made inside the constructor and the
 * later ones while frames are stepped. The harder cases stop or destroy the executor from within
 * its own callbacks, or destroy the component that owns it.
 */
#include "util/TweenSequenceExecutor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"
#include "support/TweenFixture.h"

using platform::Ease;
using platform::Transform;
using platform::Tween;
using platform::Tweens;
using platform::Vector3;
using testing_support::ExpectNear;
using testing_support::Frames;
using testing_support::TweenFixture;
using testing_support::TweenOwner;

namespace {

class TweenSequenceExecutorTest : public TweenFixture {
 protected:
  // Runs before the test body, so the pointer is set by the time a step built by WalkTo reads it.
  void SetUp() override { walker = &Create("walker").transform(); }
  // A step moving the walker to `x` in 0.5 s, logging when it is made.
  TweenSequenceExecutor::Step WalkTo(float x) {
    // Nothing moves when WalkTo is called. The returned function logs and starts the move when it
    // is invoked, so an entry such as "make 20 at 10" shows where the walker stood at that moment.
    return [this, x] {
      log.push_back("make " + std::to_string(static_cast<int>(x)) + " at " + Position());
      return Tweens::LocalMove(*walker, Vector3(x, 0, 0), 0.5f).SetEase(Ease::Linear);
    };
  }
  // Adding 0.5 before the cut rounds to the nearest whole number, so 9.99 reads as 10. This holds
  // for positions from zero up, which the tests keep to.
  std::string Position() const { return std::to_string(static_cast<int>(walker->localPosition().x + 0.5f)); }

  Transform* walker = nullptr;
  std::vector<std::string> log;
};

TEST_F(TweenSequenceExecutorTest, PlaysEachStepWhenThePreviousCompletesThenCompletes) {
  TweenSequenceExecutor executor({WalkTo(10), WalkTo(20), WalkTo(30)},
                                 [this] { log.push_back("done at " + Position()); });
  // The first step starts right away, the next only once it has completed.
  EXPECT_EQ(log, (std::vector<std::string>{"make 10 at 0"}));
  EXPECT_TRUE(executor.IsRunning());
  Step(Frames(0.5f));
  EXPECT_EQ(log.back(), "make 20 at 10");
  // The two remaining steps take 0.5 s each, and the extra frames leave room for the handover
  // between them.
  Step(Frames(1.0f) + 2);
  const std::vector<std::string> expected = {"make 10 at 0", "make 20 at 10", "make 30 at 20", "done at 30"};
  EXPECT_EQ(log, expected);
  EXPECT_FALSE(executor.IsRunning());
  EXPECT_TRUE(executor.IsComplete());
}

TEST_F(TweenSequenceExecutorTest, AGeneratorProducesStepsUntilItHasNoMore) {
  int made = 0;
  bool done = false;
  TweenSequenceExecutor executor(
      [&]() -> std::optional<Tween> {
        // The fifth call finds made at 4 and ends the series. Four steps of 0.1 s fit well within
        // the second that is stepped.
        if (made == 4) return std::nullopt;
        ++made;
        // Relative moves add up: four steps of 1 bring the walker to x = 4, whereas absolute ones
        // would leave it at 1.
        return Tweens::LocalMove(*walker, Vector3(1, 0, 0), 0.1f).SetRelative();
      },
      [&] { done = true; });
  Step(Frames(1.0f));
  EXPECT_EQ(made, 4);
  EXPECT_TRUE(done);
  ExpectNear(walker->localPosition(), Vector3(4, 0, 0));
}

TEST_F(TweenSequenceExecutorTest, StopKillsTheCurrentStepAndRunsNothingMore) {
  bool done = false;
  TweenSequenceExecutor executor({WalkTo(10), WalkTo(20)}, [&] { done = true; });
  Step(Frames(0.25f));
  executor.Stop();
  EXPECT_FALSE(executor.IsRunning());
  Step(Frames(2.0f));
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(done);
  // Half of a linear 0.5 s move to 10 is 5. Stopping leaves the walker there, neither finished nor
  // sent back.
  ExpectNear(walker->localPosition(), Vector3(5, 0, 0));
  EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenSequenceExecutorTest, DestroyingTheExecutorStopsIt) {
  bool done = false;
  auto executor = std::make_unique<TweenSequenceExecutor>(
      std::vector<TweenSequenceExecutor::Step>{WalkTo(10), WalkTo(20)}, [&] { done = true; });
  Step(Frames(0.25f));
  // Destruction has to act like Stop, since the pending steps and the completion action capture
  // references to this test's locals.
  executor.reset();
  Step(Frames(2.0f));
  EXPECT_EQ(log.size(), 1u);
  EXPECT_FALSE(done);
}

TEST_F(TweenSequenceExecutorTest, AStepThatStopsTheExecutorEndsTheSeries) {
  bool done = false;
  std::unique_ptr<TweenSequenceExecutor> executor;
  executor = std::make_unique<TweenSequenceExecutor>(std::vector<TweenSequenceExecutor::Step>{WalkTo(10),
                                                                                              [&] {
                                                                                                // This runs about 0.5 s into the stepping, when
                                                                                                // executor has long been assigned. As the first step
                                                                                                // it would run inside the constructor, with the
                                                                                                // pointer still null.
                                                                                                executor->Stop();
                                                                                                // A step must return a tween even after stopping, so
                                                                                                // WalkTo(20) is built and invoked on the spot. The
                                                                                                // executor has to discard the result.
                                                                                                return WalkTo(20)();
                                                                                              },
                                                                                              WalkTo(30)},
                                                     [&] { done = true; });
  Step(Frames(2.0f));
  EXPECT_FALSE(done);
  ExpectNear(walker->localPosition(), Vector3(10, 0, 0));  // the step made while stopping never played
  EXPECT_EQ(Manager().ActiveCount(), 0u);
}

TEST_F(TweenSequenceExecutorTest, TheCompletionActionMayDestroyTheExecutor) {
  std::unique_ptr<TweenSequenceExecutor> executor;
  int completions = 0;
  executor = std::make_unique<TweenSequenceExecutor>(std::vector<TweenSequenceExecutor::Step>{WalkTo(10)}, [&] {
    // Counted before the reset, because the closure and its captures may go away together with the
    // executor.
    ++completions;
    executor.reset();
  });
  Step(Frames(1.0f));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(executor, nullptr);
}

TEST_F(TweenSequenceExecutorTest, StepsThatAreAlreadyOverAreSkipped) {
  bool done = false;
  TweenSequenceExecutor executor({[this] {
                                    Tween instant = Tweens::LocalMove(*walker, Vector3(3, 0, 0), 1.0f);
                                    // Completes the move before the executor receives it, which
                                    // puts the walker at 3 at once. The executor goes on to the
                                    // next step within its constructor, hence "make 10 at 3"
                                    // before any frame has run.
                                    instant.Complete();
                                    return instant;
                                  },
                                  WalkTo(10)},
                                 [&] { done = true; });
  EXPECT_EQ(log, (std::vector<std::string>{"make 10 at 3"}));
  Step(Frames(0.5f) + 1);
  EXPECT_TRUE(done);
}

TEST_F(TweenSequenceExecutorTest, AnEmptySeriesCompletesAtOnce) {
  // Must be declared before the executor, as the completion action writes to it during
  // construction.
  bool done = false;
  TweenSequenceExecutor executor(std::vector<TweenSequenceExecutor::Step>{}, [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_TRUE(executor.IsComplete());
}

TEST_F(TweenSequenceExecutorTest, AStepKeepsItsOwnCompletionCallback) {
  std::vector<std::string> calls;
  // Each tween arrives with an OnComplete of its own. Waiting for the end must not replace that
  // callback, and it runs before the next step or the final action.
  TweenSequenceExecutor executor(
      {[&] { return Tweens::DelayedCall(0.1f, [] {}).OnComplete([&] { calls.push_back("step"); }); },
       [&] { return Tweens::DelayedCall(0.1f, [] {}).OnComplete([&] { calls.push_back("step 2"); }); }},
      [&] { calls.push_back("done"); });
  Step(Frames(0.5f));
  EXPECT_EQ(calls, (std::vector<std::string>{"step", "step 2", "done"}));
}

TEST_F(TweenSequenceExecutorTest, TheOwnerDyingMidStepEndsTheSeries) {
  // The usual shape: the executor is a member of the component and its steps
  // are linked to it.
  struct Walker : TweenOwner {
    // Owned by the component, so it is destroyed along with it, while the link on each tween ties
    // the running move to the same lifetime.
    std::unique_ptr<TweenSequenceExecutor> walk;
    void Begin() {
      walk = std::make_unique<TweenSequenceExecutor>(
          std::vector<TweenSequenceExecutor::Step>{
              [this] { return Tweens::LocalMove(transform(), Vector3(5, 0, 0), 0.5f).SetLink(*this); },
              [this] {
                // Writes to a member of the component, so running this step after the component's
                // death would touch freed memory.
                ++hits;
                return Tweens::LocalMove(transform(), Vector3(0, 0, 5), 0.5f).SetLink(*this);
              }},
          [this] { ++hits; });
    }
  };
  platform::GameObject& object = Create("animal");
  auto& animal = object.AddComponent<Walker>();
  animal.Begin();
  Step(Frames(0.25f));
  // Destroyed at 0.25 s of a 0.5 s move, so the second step and the completion action are both
  // still pending.
  platform::Destroy(object);
  Step(Frames(2.0f));  // AddressSanitizer reports any step or completion that reaches the dead walker
  EXPECT_EQ(Manager().ActiveCount(), 0u);
}

}  // namespace
