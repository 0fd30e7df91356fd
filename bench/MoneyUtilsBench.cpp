/*
 * Times three ways of turning an integer amount into text: writing into a string the caller keeps,
 * and two calls whose result is produced anew each time. All start from 12,345, and only the first
 * reports allocations.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#include "util/MoneyUtils.h"
#include "util/Utils.h"

namespace {

// A price label rewritten every frame with a changing amount.
void BM_FormatMoneyIntoLabel(benchmark::State& state) {
  std::string label;
  // Reserved before the count is read, so the label's own buffer is not charged to the calls.
  label.reserve(MoneyUtils::MaxTextLength);
  int value = 12'345;
  const int64_t before = bench::AllocationCount();
  for (auto _ : state) {
    MoneyUtils::FormatMoneyInto(label, value, 2);
    benchmark::DoNotOptimize(label.data());
    value = value * 7 % 2'000'000'000 + 1;
  }
  state.counters["allocs_per_call"] = benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FormatMoneyIntoLabel);

void BM_FormatMoney(benchmark::State& state) {
  int value = 12'345;
  for (auto _ : state) {
    // The result is also destroyed inside the timed loop, so that cost is part of the figure.
    benchmark::DoNotOptimize(MoneyUtils::FormatMoney(value, 2));
    value = value * 7 % 2'000'000'000 + 1;
  }
}
BENCHMARK(BM_FormatMoney);

void BM_ToFormatString(benchmark::State& state) {
  int value = 12'345;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Utils::ToFormatString(value));
    value = value * 7 % 2'000'000'000 + 1;
  }
}
BENCHMARK(BM_ToFormatString);

}  // namespace
