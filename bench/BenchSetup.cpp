/*
 * Skips a benchmark with an error and sets one process-wide flag, not cleared here, which
 * AnyFailed reports.
 */
#include "BenchSetup.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>

namespace {
std::atomic<bool> failed{false};
}

void bench::Fail(benchmark::State& state, const std::string& message) {
  failed = true;
  std::fprintf(stderr, "benchmark set-up failed: %s\n", message.c_str());
  state.SkipWithError(message.c_str());
}

bool bench::AnyFailed() { return failed; }
