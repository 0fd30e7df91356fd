#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <cstring>
#include <string>

#include "BenchSetup.h"
#include "LateGameSave.h"
#include "ScalingBenchReport.h"
#include "app/GameComponents.h"
#include "app/GameIdentity.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefs.h"

int main(int argc, char** argv) {
  // As the game does at start-up: configuration and prefab files name components.
  ApplyGameIdentity();
  RegisterGameComponents();
  // --scaling-report=DIR [--scaling-runs=N]: the scaling table and plot instead of a plain run.
  // --write-late-game-save=DIR: the late-game bench's save, for a run of the game itself.
  std::string scalingFolder;
  std::string saveFolder;
  int scalingRuns = 3;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--scaling-report=", 17) == 0) {
      scalingFolder = argv[i] + 17;
    } else if (std::strncmp(argv[i], "--write-late-game-save=", 23) == 0) {
      saveFolder = argv[i] + 23;
    } else if (std::strncmp(argv[i], "--scaling-runs=", 15) == 0) {
      scalingRuns = std::atoi(argv[i] + 15);
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (!saveFolder.empty()) {
    platform::ContentLibrary::SetRoot(QUENBY_BENCH_SOURCE_DIR "/data");
    platform::Prefs::Install(std::make_unique<platform::Prefs>(saveFolder));
    std::string error;
    const bool stored = bench::StoreLateGameSavanna(error);
    platform::Prefs::Install(nullptr);
    if (!stored) std::fprintf(stderr, "no late-game save: %s\n", error.c_str());
    return stored ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int status = 0;
  if (!scalingFolder.empty()) {
    status = bench::RunScalingReport(scalingFolder, scalingRuns);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return status != 0 || bench::AnyFailed() ? 1 : 0;
}
