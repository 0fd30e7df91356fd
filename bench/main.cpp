#include <benchmark/benchmark.h>

#include "BenchSetup.h"
#include "app/GameComponents.h"
#include "app/GameIdentity.h"

int main(int argc, char** argv) {
  // As the game does at start-up: configuration and prefab files name components.
  ApplyGameIdentity();
  RegisterGameComponents();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return bench::AnyFailed() ? 1 : 0;
}
