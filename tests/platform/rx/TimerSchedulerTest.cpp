/*
 * Checks the time-based sources, Timer, Interval and Throttle, against an engine stepped by hand
 * in frames of 1/60 s. Subscribing arms a wait, and handlers run only while frames are stepped,
 * except that completing a throttled source flushes its pending value at once. Delays are
 * therefore checked as frame counts, such as 30 frames for half a second. Waits follow scaled game
 * time unless the unscaled clock is chosen. Ended waits must leave the scheduler's armed count,
 * and handles must cope with the engine being gone.
 */
#include "platform/rx/TimerScheduler.h"

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "support/AllocationCounter.h"
#include "support/HeadlessEngine.h"

using platform::Time;
using platform::rx::Clock;
using platform::rx::Disposable;
using platform::rx::Interval;
using platform::rx::Subject;
using platform::rx::Timer;
using platform::rx::TimerScheduler;
using testing_support::AllocationCounter;
using testing_support::HeadlessEngine;

namespace {
using TimerFrames = std::vector<int64_t>;
using EmittedValues = std::vector<int64_t>;

class Timers : public HeadlessEngine {
 protected:
  // Needs a live engine, so don't call it after a test has reset the engine.
  size_t Armed() { return engine->GetModule<TimerScheduler>().ArmedCount(); }
};
}  // namespace

TEST_F(Timers, TimerFiresOnceAfterItsDelayThenCompletes) {
  TimerFrames fired;
  bool completed = false;
  Disposable d = Timer(0.5f).Subscribe([&] { fired.push_back(Time::frameCount()); }, [&] { completed = true; });
  // 29 frames are about 0.483 s, just short of the delay; the next frame reaches 0.5 s.
  Step(29);
  EXPECT_TRUE(fired.empty());
  Step(1);
  EXPECT_EQ(fired, (TimerFrames{30}));
  EXPECT_TRUE(completed);
  EXPECT_TRUE(d.IsDisposed());
  Step(60);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_EQ(Armed(), 0u);
}

TEST_F(Timers, ZeroDelayWaitsForTheNextFrame) {
  TimerFrames fired;
  // Moves to frame 1 first, so the expected 2 means the frame after subscribing.
  Step();
  Disposable d = Timer(0.0f).Subscribe([&] { fired.push_back(Time::frameCount()); });
  EXPECT_TRUE(fired.empty());
  Step();
  EXPECT_EQ(fired, (TimerFrames{2}));
}

TEST_F(Timers, TimerStartedByATimerWaitsAFrame) {
  TimerFrames fired;
  Disposable inner;
  Disposable outer = Timer(0.0f).Subscribe([&] {
    fired.push_back(Time::frameCount());
    // Armed while frame 1 is being processed, it must wait for frame 2. Otherwise a zero timer
    // that keeps restarting itself could hold up a frame forever.
    inner = Timer(0.0f).Subscribe([&] { fired.push_back(Time::frameCount()); });
  });
  Step(3);
  EXPECT_EQ(fired, (TimerFrames{1, 2}));
}

// Ticks carry a count from zero: one second holds four periods, giving 0 to 3, and another half
// second adds two more.
TEST_F(Timers, IntervalCountsEveryPeriod) {
  EmittedValues values;
  Disposable d = Interval(0.25f).Subscribe([&](int64_t i) { values.push_back(i); });
  Advance(1.0f);
  EXPECT_EQ(values, (EmittedValues{0, 1, 2, 3}));
  Advance(0.5f);
  EXPECT_EQ(values.size(), 6u);
}

TEST_F(Timers, IntervalCatchesUpOnLongFrames) {
  Time::SetTimeScale(10.0f);  // each 1/60 s frame is 1/6 s of game time
  EmittedValues values;
  Disposable d = Interval(0.1f).Subscribe([&](int64_t i) { values.push_back(i); });
  Step(60);
  ASSERT_EQ(values.size(), 100u);
  EXPECT_EQ(values.back(), 99);
}

// With a zero period, catching up would have no end, so it is limited to one tick a frame.
TEST_F(Timers, IntervalOfZeroFiresOnceAFrame) {
  int ticks = 0;
  Disposable d = Interval(0.0f).Subscribe([&] { ++ticks; });
  Step(5);
  EXPECT_EQ(ticks, 5);
}

TEST_F(Timers, ClocksFollowTheTimeScaleOrNot) {
  struct Case {
    const char* name;
    Clock clock;
    float timeScale;
    int frames;  // of 1/60 s unscaled
    bool fired;
  };
  const Case cases[] = {
      {"game time, double speed, half a second", Clock::Game, 2.0f, 30, true},
      {"game time, double speed, just short", Clock::Game, 2.0f, 29, false},
      {"unscaled, double speed, half a second", Clock::Unscaled, 2.0f, 30, false},
      {"unscaled, double speed, a second", Clock::Unscaled, 2.0f, 60, true},
      {"game time, paused", Clock::Game, 0.0f, 600, false},
      {"unscaled, paused", Clock::Unscaled, 0.0f, 60, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the sources are created and replaced by each case, so no scale carries over to
    // the next one.
    Time::SetTimeScale(c.timeScale);
    bool timerFired = false;
    int64_t intervalTicks = 0;
    Subject<int> values;
    int throttled = 0;
    Disposable timer = Timer(1.0f, c.clock).Subscribe([&] { timerFired = true; });
    Disposable interval = Interval(0.5f, c.clock).Subscribe([&] { ++intervalTicks; });
    Disposable throttle = values.Observe().Throttle(1.0f, c.clock).Subscribe([&] { ++throttled; });
    // Throttle waits only once it has a value, so this starts its one second together with the
    // timer's.
    values.OnNext(1);
    Step(c.frames);
    EXPECT_EQ(timerFired, c.fired);
    // The second half-second tick falls due at one second, like the timer. At 29 frames of double
    // speed, about 0.97 s has passed and there is only one tick.
    EXPECT_EQ(intervalTicks >= 2, c.fired);
    EXPECT_EQ(throttled, c.fired ? 1 : 0);
  }
}

TEST_F(Timers, ThrottleDeliversTheLastValueAfterAQuietSpell) {
  Subject<int> input;
  std::vector<int> seen;
  Disposable d = input.Observe().Throttle(0.3f).Subscribe([&](int v) { seen.push_back(v); });
  input.OnNext(1);
  Step(6);
  input.OnNext(2);
  Step(6);
  input.OnNext(3);
  // The wait is 18 frames and restarts with the 3 at frame 12, so it ends at frame 30. This stops
  // at frame 29; a wait counted from the first value would have ended at 18.
  Step(17);
  EXPECT_TRUE(seen.empty()) << "each value restarts the wait";
  Step(1);
  EXPECT_EQ(seen, (std::vector<int>{3}));
  input.OnNext(4);
  Step(30);
  EXPECT_EQ(seen, (std::vector<int>{3, 4}));
}

TEST_F(Timers, ThrottleDeliversAPendingValueBeforeCompleting) {
  Subject<int> input;
  std::vector<std::string> log;
  Disposable d = input.Observe().Throttle(1.0f).Subscribe([&](int v) { log.push_back(std::to_string(v)); },
                                                          [&] { log.push_back("done"); });
  input.OnNext(1);
  input.OnNext(2);
  // Completion does not wait out the second: the pending 2 is delivered first, then "done". The 1
  // had already been replaced.
  input.OnCompleted();
  EXPECT_EQ(log, (std::vector<std::string>{"2", "done"}));
  // Two seconds, past the original wait, to show the value is not delivered again.
  Step(120);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(Timers, DisposingFromInsideItsOwnTick) {
  EmittedValues values;
  Disposable d;
  d = Interval(0.1f).Subscribe([&](int64_t i) {
    values.push_back(i);
    // Ends the interval during its second tick. It must not be armed again when the handler
    // returns.
    if (i == 1) d.Dispose();
  });
  Advance(1.0f);
  EXPECT_EQ(values, (EmittedValues{0, 1}));
  EXPECT_EQ(Armed(), 0u);
}

TEST_F(Timers, DisposedTimersNeverFire) {
  int fired = 0;
  Disposable timer = Timer(0.1f).Subscribe([&] { ++fired; });
  Disposable interval = Interval(0.1f).Subscribe([&] { ++fired; });
  Disposable dropped = Timer(0.1f).Subscribe([&] { ++fired; });
  // Dropping the only handle disarms a timer just as Dispose does.
  dropped = Disposable();
  timer.Dispose();
  interval.Dispose();
  Advance(1.0f);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(Armed(), 0u);
}

TEST_F(Timers, HandleOutlivingTheEngineIsSafe) {
  int fired = 0;
  Disposable d = Interval(0.1f).Subscribe([&] { ++fired; });
  Advance(0.5f);
  // Removes the scheduler while the interval is still armed, so the Dispose that follows must not
  // rely on it. Half a second gave five ticks before that.
  engine.reset();
  d.Dispose();
  EXPECT_EQ(fired, 5);
}

TEST_F(Timers, WithoutAnEngineATimerNeverFires) {
  // The engine is gone before the timer is made, so subscribing has no scheduler to arm it on and
  // must still return.
  engine.reset();
  bool fired = false;
  Disposable d = Timer(0.0f).Subscribe([&] { fired = true; });
  EXPECT_FALSE(fired);
}

TEST_F(Timers, SteadyTicksAndThrottledValuesAllocateNothing) {
  Subject<int> input;
  int64_t sum = 0;
  Disposable interval = Interval(0.05f).Subscribe([&](int64_t i) { sum += i; });
  Disposable throttle = input.Observe().Throttle(0.1f).Subscribe([&](int v) { sum += v; });
  for (int i = 0; i < 20; ++i) {  // warm the lists up to their working size
    input.OnNext(i);
    // Ten frames are about 0.17 s, enough for the 0.1 s throttle to deliver this round's value and
    // for the interval to tick about three times. Both paths are thus exercised in every round.
    Step(10);
  }
  AllocationCounter counter;
  for (int i = 0; i < 20; ++i) {
    input.OnNext(i);
    Step(10);
  }
  EXPECT_EQ(counter.Count(), 0u);
  EXPECT_GT(sum, 0);
}
