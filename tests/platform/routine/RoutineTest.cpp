/*
 * Exercises coroutine routines owned by a component: when they start, resume, nest and stop, and
 * whether their memory is released. A test starts routines on the fixture's owner, advances time
 * with Step, then compares trace entries or counters. LateUpdate writes to the same trace, which
 * shows where in a frame a routine resumed. FrameGuard objects held inside some coroutines count
 * the frames still alive, and TearDown expects that count to be back at zero.
 */
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/routine/Routine.h"
#include "support/HeadlessEngine.h"
#include "util/Yielders.h"

using platform::Component;
using platform::EndOfFrame;
using platform::NextFrame;
using platform::Routine;
using platform::RoutineHandle;
using platform::Until;
using platform::Wait;
using platform::WaitUnscaled;
using testing_support::HeadlessEngine;

namespace {

// Counts live coroutine-held guards, so tests see that frames are freed.
struct FrameGuard {
  // One count is shared by every test in the program, so a frame leaked in one test would upset
  // the checks of those that follow.
  static inline int alive = 0;
  FrameGuard() { ++alive; }
  ~FrameGuard() { --alive; }
  // A default copy would skip the increment but still run the decrement, and the count would
  // drift.
  FrameGuard(const FrameGuard&) = delete;
};

struct RoutineOwner : Component {
  std::vector<std::string> trace;
  void LateUpdate() override { trace.push_back("late"); }

  Routine Steps(float seconds) {
    FrameGuard guard;
    trace.push_back("begin");
    co_await Wait(seconds);
    trace.push_back("after wait");
    co_await NextFrame();
    trace.push_back("next frame");
  }
  // The pointer is kept in the suspended coroutine, so the int it refers to must live until the
  // routine ends.
  Routine Child(int* done) {
    co_await Wait(0.1f);
    ++*done;
  }
  Routine Parent(int* done) {
    co_await Child(done);
    trace.push_back("child done");
  }
  // Has no end of its own. Only stopping it or destroying its owner or the engine releases the
  // guard, which makes it the probe for those cases.
  Routine Forever(int* ticks) {
    FrameGuard guard;
    for (;;) {
      co_await NextFrame();
      ++*ticks;
    }
  }
};

class Routines : public HeadlessEngine {
 protected:
  void SetUp() override { owner = &Create("owner").AddComponent<RoutineOwner>(); }
  // Runs while the engine still exists, unless the test reset it. Each test must therefore have
  // finished or stopped its guarded routines by itself; the engine's own clean-up comes too late
  // for this check.
  void TearDown() override { EXPECT_EQ(FrameGuard::alive, 0) << "coroutine frames leaked"; }
  void DestroyEngine() { engine.reset(); }
  RoutineOwner* owner = nullptr;
};

}  // namespace

TEST_F(Routines, RunSynchronouslyToFirstWaitThenResumeOnTime) {
  const RoutineHandle h = owner->StartRoutine(owner->Steps(0.5f));
  EXPECT_EQ(owner->trace, std::vector<std::string>{"begin"});
  EXPECT_TRUE(owner->IsRoutineRunning(h));
  owner->trace.clear();
  // 29 frames are about 0.483 s, just short of the 0.5 s wait.
  Step(29);
  EXPECT_EQ(std::count(owner->trace.begin(), owner->trace.end(), "after wait"), 0);
  Step();  // 30 frames of 1/60 s = 0.5 s
  EXPECT_EQ(owner->trace.back(), "late");
  // The entry directly before the frame's "late" proves that timed waits resume ahead of
  // LateUpdate.
  EXPECT_EQ(owner->trace[owner->trace.size() - 2], "after wait");
  Step();
  EXPECT_EQ(owner->trace[owner->trace.size() - 2], "next frame");
  EXPECT_FALSE(owner->IsRoutineRunning(h));
}

TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroButUnscaledOnesDoNot) {
  int scaled = 0;
  int unscaled = 0;
  // A lambda coroutine reads its captures from the lambda object, not from its own frame. The
  // lambda is kept in a named variable so that it outlives the suspended routine; one created and
  // called inside the StartRoutine expression would be gone at the first resume.
  auto scaledRoutine = [&]() -> Routine {
    co_await Wait(0.25f);
    ++scaled;
  };
  auto unscaledRoutine = [&]() -> Routine {
    co_await WaitUnscaled(0.25f);
    ++unscaled;
  };
  owner->StartRoutine(scaledRoutine());
  owner->StartRoutine(unscaledRoutine());
  platform::Time::SetTimeScale(0.0f);
  // 30 frames are 0.5 s of unscaled time, enough for the 0.25 s unscaled wait, while scaled time
  // stands still. The 15 frames after the scale returns to 1 make up the whole scaled wait.
  Step(30);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  platform::Time::SetTimeScale(1.0f);
  Step(15);
  EXPECT_EQ(scaled, 1);
}

TEST_F(Routines, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
  auto routine = [this]() -> Routine {
    // StartRoutine is called between frames, so this wait first brings the routine into a frame
    // whose end it can then await.
    co_await NextFrame();
    owner->trace.push_back("frame");
    co_await EndOfFrame();
    owner->trace.push_back("end of frame");
  };
  owner->StartRoutine(routine());
  Step();
  EXPECT_EQ(owner->trace, (std::vector<std::string>{"frame", "late", "end of frame"}));
}

TEST_F(Routines, UntilAndWaitingOnAnotherRoutine) {
  bool open = false;
  int passed = 0;
  auto gate = [&]() -> Routine {
    co_await Until([&] { return open; });
    ++passed;
  };
  const RoutineHandle first = owner->StartRoutine(gate());
  auto follower = [&, first]() -> Routine {
    co_await platform::WaitRoutine(first);
    ++passed;
  };
  owner->StartRoutine(follower());
  Step(10);
  EXPECT_EQ(passed, 0);
  open = true;
  // One frame lets the gate see the flag; the second leaves room for the follower to notice that
  // the gate has ended.
  Step(2);
  EXPECT_EQ(passed, 2);
}

TEST_F(Routines, AwaitingANestedRoutineRunsItOnTheSameOwner) {
  int done = 0;
  owner->StartRoutine(owner->Parent(&done));
  // The child's 0.1 s is 6 frames: 5 are too few, and 7 leave one to spare. The further Step below
  // gives the parent time to continue.
  Step(5);
  EXPECT_EQ(done, 0);
  Step(2);
  EXPECT_EQ(done, 1);
  Step();
  EXPECT_EQ(std::count(owner->trace.begin(), owner->trace.end(), "child done"), 1);
}

TEST_F(Routines, StopFromInsideAndFromOutside) {
  int ticks = 0;
  RoutineHandle self;
  auto selfStopping = [&]() -> Routine {
    FrameGuard guard;
    // The handle is assigned only when StartRoutine returns, and the body runs at once up to its
    // first wait. Waiting here makes sure self is set before StopRoutine uses it.
    co_await NextFrame();
    owner->StopRoutine(self);
    ++ticks;  // runs: stopping only takes effect at the next suspension
    co_await NextFrame();
    // Reaching this would make ticks 101, so the expected value of 1 shows that the stop took hold
    // at the wait above.
    ticks += 100;
  };
  self = owner->StartRoutine(selfStopping());
  int foreverTicks = 0;
  const RoutineHandle forever = owner->StartRoutine(owner->Forever(&foreverTicks));
  Step(3);
  EXPECT_EQ(ticks, 1);
  EXPECT_FALSE(owner->IsRoutineRunning(self));
  EXPECT_EQ(foreverTicks, 3);
  owner->StopRoutine(forever);
  Step(3);
  EXPECT_EQ(foreverTicks, 3);
  EXPECT_EQ(FrameGuard::alive, 0);
}

TEST_F(Routines, DestroyingTheOwnerMidWaitStopsEverything) {
  int ticks = 0;
  owner->StartRoutine(owner->Forever(&ticks));
  owner->StartRoutine(owner->Steps(1.0f));
  Step(2);
  EXPECT_EQ(FrameGuard::alive, 2);
  platform::Destroy(owner->gameObject());
  // The object is gone by the end of this step. From here on owner points to a destroyed component
  // and must not be used.
  Step();
  EXPECT_EQ(FrameGuard::alive, 0);
  const int before = ticks;
  // 120 frames are 2 s, longer than the 1 s wait in Steps, so any routine left behind would have
  // resumed by now.
  Step(120);
  EXPECT_EQ(ticks, before);
  EXPECT_EQ(engine->Routines().RunningCount(), 0u);
}

TEST_F(Routines, DisablingTheOwnerStopsItsRoutinesAndInactiveOwnersCannotStartThem) {
  int ticks = 0;
  owner->StartRoutine(owner->Forever(&ticks));
  Step(2);
  owner->gameObject().SetActive(false);
  // No Step comes in between: deactivating the object frees the suspended frame at once.
  EXPECT_EQ(FrameGuard::alive, 0);
  EXPECT_FALSE(owner->StartRoutine(owner->Forever(&ticks)));
  EXPECT_EQ(FrameGuard::alive, 0) << "a refused routine is freed";
  owner->gameObject().SetActive(true);
  Step(2);
  // Still the 2 ticks from before, since reactivating the owner does not bring its stopped routine
  // back.
  EXPECT_EQ(ticks, 2);
}

TEST_F(Routines, EngineTeardownFreesSuspendedRoutines) {
  int ticks = 0;
  for (int i = 0; i < 10; ++i) owner->StartRoutine(owner->Forever(&ticks));
  Step();
  // The routines are suspended and would never finish, so freeing them is up to the engine's
  // destruction. Owner dies with it and is not touched afterwards.
  DestroyEngine();
  EXPECT_EQ(FrameGuard::alive, 0);
}

TEST_F(Routines, YieldersRoundToHundredthsAndShareWaits) {
  // The addresses are compared: 0.5 and 0.501 both round to 50 hundredths and give the same wait
  // object, while 0.51 rounds to 51 and gives another.
  EXPECT_EQ(&Yielders::Get(0.5f), &Yielders::Get(0.501f));
  EXPECT_NE(&Yielders::Get(0.5f), &Yielders::Get(0.51f));
  EXPECT_FLOAT_EQ(Yielders::Get(0.123f).Seconds(), 0.12f);
  int done = 0;
  auto routine = [&]() -> Routine {
    co_await Yielders::Get(0.249f);  // 0.25 s: 15 frames
    ++done;
  };
  owner->StartRoutine(routine());
  Step(14);
  EXPECT_EQ(done, 0);
  Step();
  EXPECT_EQ(done, 1);
}
