/*
 * Measures what reactive streams cost per value or per frame: one subject with ten subscribers, a
 * property behind a chain of operators, and an engine frame with a thousand running intervals.
 * Each benchmark subscribes first, then reads the allocation counter, runs the timed loop and
 * divides the growth of the counter by the values or frames delivered. The subscription handles
 * stay in scope until the loop is over.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"

namespace {

using platform::rx::Disposable;

// Reports heap allocations per delivered value next to the time.
void ReportAllocations(benchmark::State& state, int64_t before, int64_t values) {
  // The right side is evaluated before the counter entry is created, so the allocations of that
  // entry are not counted.
  state.counters["allocs_per_value"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(values));
}

void BM_Rx_SubjectTo10Subscribers(benchmark::State& state) {
  platform::rx::Subject<int> subject;
  int64_t sum = 0;
  std::vector<Disposable> handles;
  for (int i = 0; i < 10; ++i) handles.push_back(subject.Subscribe([&sum](int v) { sum += v; }));
  const int64_t before = bench::AllocationCount();
  int64_t values = 0;
  for (auto _ : state) {
    subject.OnNext(static_cast<int>(values++));
  }
  benchmark::DoNotOptimize(sum);
  ReportAllocations(state, before, values);
}
BENCHMARK(BM_Rx_SubjectTo10Subscribers);

void BM_Rx_PropertyThroughOperatorChain(benchmark::State& state) {
  platform::rx::ReactiveProperty<int> money(0);
  int64_t sum = 0;
  Disposable d = money.Observe()
                     .Where([](int v) { return v % 2 == 0; })
                     .Select([](int v) { return v / 2; })
                     .DistinctUntilChanged()
                     .Subscribe([&sum](int v) { sum += v; });
  const int64_t before = bench::AllocationCount();
  int64_t values = 0;
  for (auto _ : state) {
    // Counting starts at 1 because the property already holds 0, so each call is a real change.
    // Odd values stop at Where; 2 and 4 arrive as 1 and 2 and pass DistinctUntilChanged. The
    // allocation figure is per value set, including the dropped ones.
    money.SetValue(static_cast<int>(++values));
  }
  benchmark::DoNotOptimize(sum);
  ReportAllocations(state, before, values);
}
BENCHMARK(BM_Rx_PropertyThroughOperatorChain);

void BM_Rx_Frame_1kIntervals(benchmark::State& state) {
  platform::Engine engine;
  int64_t ticks = 0;
  std::vector<Disposable> handles;
  for (int i = 0; i < 1000; ++i) {
    handles.push_back(platform::rx::Interval(0.05f).Subscribe([&ticks] { ++ticks; }));
  }
  // Ten frames run before the counter is read, which keeps the start of the intervals out of the
  // result.
  for (int i = 0; i < 10; ++i) engine.Step();
  const int64_t before = bench::AllocationCount();
  int64_t frames = 0;
  for (auto _ : state) {
    engine.Step();
    ++frames;
  }
  benchmark::DoNotOptimize(ticks);
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames));
}
BENCHMARK(BM_Rx_Frame_1kIntervals)->Unit(benchmark::kMicrosecond);

}  // namespace
