/*
 * Times engine.Step() over four scenes: 10,000 updating components, 10,000 routines resuming on
 * each frame, 10,000 routines on timed waits, and an empty scene as the baseline for the other
 * three. Each benchmark passes RunFrames a lambda that fills the scene, and RunFrames owns the
 * engine, the warm-up and the allocation count.
 */
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/routine/Routine.h"

namespace {

struct Spinner : platform::Component {
  float angle = 0.0f;
  void Update() override { angle += 0.5f; }
};

struct Waiter : platform::Component {
  int ticks = 0;
  platform::Routine Loop() {
    for (;;) {
      co_await platform::NextFrame();
      ++ticks;
    }
  }
  platform::Routine Timed() {
    for (;;) {
      // Stays suspended until the wait has run out, so this case mostly measures the cost of
      // routines that are pending, where Loop measures resuming them.
      co_await platform::Wait(0.05f);
      ++ticks;
    }
  }
};

// Runs `warmup` frames, then measures frames and reports allocations per frame.
template <class Setup>
void RunFrames(benchmark::State& state, Setup setup) {
  platform::Engine engine;
  // Has to follow the engine's construction, since the lambdas create objects without naming an
  // engine.
  setup();
  for (int i = 0; i < 10; ++i) engine.Step();
  // Read after the ten untimed frames, so creating the scene and its first steps stay out of the
  // per-frame figure.
  const int64_t before = bench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    engine.Step();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames));
}

void BM_Frame_10kUpdatingComponents(benchmark::State& state) {
  RunFrames(state, [] {
    for (int i = 0; i < 10'000; ++i) platform::GameObject::Create("spinner").AddComponent<Spinner>();
  });
}
BENCHMARK(BM_Frame_10kUpdatingComponents)->Unit(benchmark::kMicrosecond);

void BM_Frame_10kRoutinesResumingEachFrame(benchmark::State& state) {
  RunFrames(state, [] {
    for (int i = 0; i < 10'000; ++i) {
      Waiter& w = platform::GameObject::Create("waiter").AddComponent<Waiter>();
      w.StartRoutine(w.Loop());
    }
  });
}
BENCHMARK(BM_Frame_10kRoutinesResumingEachFrame)->Unit(benchmark::kMicrosecond);

void BM_Frame_10kRoutinesOnTimedWaits(benchmark::State& state) {
  RunFrames(state, [] {
    for (int i = 0; i < 10'000; ++i) {
      Waiter& w = platform::GameObject::Create("waiter").AddComponent<Waiter>();
      w.StartRoutine(w.Timed());
    }
  });
}
BENCHMARK(BM_Frame_10kRoutinesOnTimedWaits)->Unit(benchmark::kMicrosecond);

void BM_Frame_Empty(benchmark::State& state) {
  RunFrames(state, [] {});
}
BENCHMARK(BM_Frame_Empty);

}  // namespace
