#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"

namespace {

using platform::Vector3;

// One engine frame with N move tweens running on N objects (endless yoyo loops,
// so none ends during the measurement).
void BM_TweenFrameWithRunningMoves(benchmark::State& state) {
  platform::Engine engine;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    platform::Transform& t = platform::GameObject::Create("mover").transform();
    const Vector3 target(static_cast<float>(i % 100), 1.0f, static_cast<float>(i / 100));
    platform::Tweens::Move(t, target, 0.5f + static_cast<float>(i % 7) * 0.1f).SetLoops(-1, platform::LoopType::Yoyo);
  }
  for (int i = 0; i < 10; ++i) engine.Step();
  const int64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) engine.Step();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["tweens"] = static_cast<double>(engine.GetModule<platform::TweenManager>().ActiveCount());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrameWithRunningMoves)->Arg(10'000)->Unit(benchmark::kMicrosecond);

// Short-lived tweens: each frame N new ones start and the N of the last frame
// end, as bursts of item flights do; the pool recycles their slots.
void BM_TweenFrameWithChurn(benchmark::State& state) {
  platform::Engine engine;
  const auto count = static_cast<int>(state.range(0));
  platform::Transform& t = platform::GameObject::Create("mover").transform();
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) platform::Tweens::LocalMove(t, Vector3(1.0f, 0.0f, 0.0f), 1.0f / 60.0f);
    engine.Step();
  }
  state.counters["pool"] = static_cast<double>(engine.GetModule<platform::TweenManager>().PoolSize());
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_TweenFrameWithChurn)->Arg(1'000)->Unit(benchmark::kMicrosecond);

}  // namespace
