// A frame of the play screen over a zone with every widget live: the money
// box counting, the gift countdown, the reward icon shown, the upgrade dot
// bound, the overlay ready for rewards. Counters: heap allocations per frame
// of the game's side (layout and draw lists of the UI, the zone's frame).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "BenchSetup.h"
#include "app/GameScenes.h"
#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "core/LoadingManager.h"
#include "core/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefs.h"
#include "platform/ui/UiSystem.h"
#include "ui/NotificationIcon.h"
#include "ui/PlayScreen.h"

namespace {

bool PlayScreenBenchStepUntil(platform::Engine& engine, int frames, bool (*done)()) {
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    engine.Step();
  }
  return done();
}

void BM_PlayScreen_SteadyFrame(benchmark::State& state) {
  platform::ContentLibrary::SetRoot(QUENBY_BENCH_SOURCE_DIR "/data");
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("quenby_bench_play_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  platform::Prefs::Install(std::make_unique<platform::Prefs>(folder.string()));
  GameManager::SetEnableAds(false);
  {
    auto engine = std::make_unique<platform::Engine>();
    RegisterGameScenes(engine->Scenes());
    const bool playable =
        engine->Scenes().LoadSceneNow(static_cast<int>(SceneIndex::Logo)) &&
        PlayScreenBenchStepUntil(*engine, 60 * 30, [] {
          const GameplayManager* hub = GameplayManager::Instance();
          const LoadingManager* loading = LoadingManager::DirectInstance();
          return hub != nullptr && loading != nullptr && !loading->IsLoading() && PlayScreen::Instance() != nullptr;
        });
    if (!playable) {
      bench::Fail(state, "the zone did not become playable");
    } else {
      PlayScreen* screen = PlayScreen::Instance();
      if (NotificationIcon* icon = screen->NotificationIconOf()) icon->Show(900, false, [] {});
      GameplayManager* hub = GameplayManager::Instance();
      platform::ui::UiSystem& ui = engine->GetModule<platform::ui::UiSystem>();
      platform::ui::DrawList list;
      // Warm up: a minute of the countdown, so every digit and pair of digits
      // has been laid out once (glyphs are cached on first use), buffers at
      // their size, the icon settled.
      for (int i = 0; i < 60 * 65; ++i) {
        hub->Data().AddMoney(137);
        engine->Step();
        list.Clear();
        ui.BuildDrawList(platform::ui::UiSystem::Stage::Screen, list);
      }
      int64_t allocations = 0;
      for (auto _ : state) {
        const int64_t before = bench::AllocationCount();
        // With the argument 1 the money box shows a new amount every frame.
        if (state.range(0) != 0) hub->Data().AddMoney(137);
        engine->Step();
        list.Clear();
        ui.BuildDrawList(platform::ui::UiSystem::Stage::Screen, list);
        benchmark::DoNotOptimize(list.vertices.data());
        allocations += bench::AllocationCount() - before;
      }
      state.counters["allocs_per_frame"] =
          benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
      state.counters["ui_vertices"] = static_cast<double>(list.vertices.size());
    }
    engine.reset();
  }
  platform::Prefs::Install(nullptr);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PlayScreen_SteadyFrame)->Unit(benchmark::kMicrosecond)->Iterations(600)->Arg(0)->Arg(1);

}  // namespace
