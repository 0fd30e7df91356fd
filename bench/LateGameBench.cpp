// A zone late in the game (the savanna, and the coast at its end), played
// through the real session from a save: every site open, both animals in
// every pen, every staff room full, a crowd
// of visitors streaming through and a thief about. Reports how many seconds
// of game time one second of wall time simulates, at the headless step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSetup.h"
#include "LateGameSave.h"

#include "agents/animal/AnimalController.h"
#include "agents/staff/StaffController.h"
#include "agents/visitor/VisitorController.h"
#include "app/GameScenes.h"
#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "core/LoadingManager.h"
#include "core/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeapUsage.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefab.h"
#include "platform/data/Prefs.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "data/GameplayConfig.h"
#include "data/VisitorConfigGroup.h"

namespace {

constexpr int LateGameVisitors = 200;

struct LateGameZone {
  // `coast`: the coast at level 60 instead of the savanna at level 19.
  LateGameZone(float step, bool coast) {
    platform::Log::SetThreshold(platform::Log::Level::Error);
    platform::ContentLibrary::SetRoot(QUENBY_BENCH_SOURCE_DIR "/data");
    folder = std::filesystem::temp_directory_path() / "quenby-bench-late-game";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    GameManager::SetEnableAds(false);
    GameManager::SetStartZoneOverride(std::nullopt);
    GameManager::SetGameplaySceneOverride(std::nullopt);
    platform::EngineOptions options;
    options.seed = 7;
    options.fixedStep = step;
    engine = std::make_unique<platform::Engine>(options);
    platform::Prefs::Install(std::make_unique<platform::Prefs>(folder.string()));
    if (!(coast ? bench::StoreLateGameCoast(error) : bench::StoreLateGameSavanna(error))) return;
    RegisterGameScenes(engine->Scenes());
    if (!engine->Scenes().LoadSceneNow(static_cast<int>(SceneIndex::Logo), &error)) return;
    // The logo, the loading screen, then the zone.
    for (int frame = 0; frame < static_cast<int>(60.0f / step); ++frame) {
      engine->Step();
      const GameplayManager* zone = GameplayManager::Instance();
      const LoadingManager* loading = LoadingManager::DirectInstance();
      if (zone != nullptr && loading != nullptr && !loading->IsLoading()) {
        hub = GameplayManager::Instance();
        break;
      }
    }
    if (hub == nullptr) error = "the late-game zone did not become playable within a minute";
  }
  ~LateGameZone() {
    engine.reset();
    platform::Prefs::Install(nullptr);
    std::filesystem::remove_all(folder);
  }

  // Keeps the crowd at its size, as a busy late game has it: the enclosures
  // hold twenty watchers, the rest walk the paths towards the gate and are
  // replaced where they vanish from, at reachable spots all over the zone.
  // The schedules' own visitors and thieves come on top.
  void TopUp() {
    std::erase_if(visitors, [](const auto& ref) { return ref.Get() == nullptr; });
    const platform::NavMesh* mesh = platform::NavMesh::Find();
    const platform::Transform* gate = hub->gatePoint.Get();
    if (mesh == nullptr || gate == nullptr) return;
    const platform::Bounds& area = mesh->bounds();
    std::uniform_real_distribution<float> x(area.min.x, area.max.x);
    std::uniform_real_distribution<float> z(area.min.z, area.max.z);
    std::vector<platform::Vector3> corners;
    for (int tries = 0; static_cast<int>(visitors.size()) < LateGameVisitors && tries < 8; ++tries) {
      const std::optional<platform::Vector3> spot = mesh->SamplePosition({x(rng), 0.0f, z(rng)}, 1.0f);
      if (!spot || mesh->CalculatePath(gate->position(), *spot, corners) != platform::NavMesh::PathStatus::Complete)
        continue;
      const VisitorConfig* record = hub->Config().Visitor.GetRandomWeightedItem();
      platform::GameObject* made = record != nullptr ? platform::Instantiate(record->ObjectPrefab) : nullptr;
      if (made == nullptr) return;
      made->transform().SetPosition(*spot);
      if (auto* agent = made->GetComponent<platform::NavMeshAgent>()) agent->Warp(*spot);
      if (auto* visitor = made->GetComponent<Tamberlin::Visitor::VisitorController>()) visitors.emplace_back(visitor);
    }
  }
  // The visitors alive now, found once after spawning (not timed).
  void Track() {
    visitors.clear();
    for (auto* v : platform::FindObjectsOfType<Tamberlin::Visitor::VisitorController>())
      visitors.emplace_back(v);
  }
  void Step() {
    TopUp();
    engine->Step();
  }

  std::filesystem::path folder;
  std::unique_ptr<platform::Engine> engine;
  GameplayManager* hub = nullptr;
  std::string error;
  std::vector<platform::Ref<Tamberlin::Visitor::VisitorController>> visitors;
  std::mt19937 rng{11};
};

// Arguments: the step in microseconds of game time; the zone (0 savanna, 2 coast).
void BM_LateGame_SimulatedSecondsPerWallSecond(benchmark::State& state) {
  const float step = static_cast<float>(state.range(0)) * 1e-6f;
  LateGameZone zone(step, state.range(1) == 2);
  if (zone.hub == nullptr) return bench::Fail(state, zone.error);
  // Two minutes of play: the crowd gathered, every staff member at work.
  const int warmFrames = static_cast<int>(120.0f / step);
  for (int i = 0; i < warmFrames; ++i) {
    if (i % 30 == 0) zone.Track();
    zone.Step();
  }
  zone.Track();
  const auto visitors = static_cast<double>(zone.visitors.size());
  const auto animals = static_cast<double>(platform::FindObjectsOfType<Tamberlin::Animal::AnimalController>().size());
  const auto staff = static_cast<double>(platform::FindObjectsOfType<Tamberlin::Staff::StaffController>().size());
  if (visitors < LateGameVisitors * 0.9) return bench::Fail(state, "the crowd did not gather");
  const int64_t allocationsBefore = bench::AllocationCount();
  int thiefFrames = 0;
  size_t seen = 0;
  size_t avoiding = 0;
  const platform::NavMesh* mesh = platform::NavMesh::Find();
  for (auto _ : state) {
    zone.Step();
    thiefFrames += zone.hub->CurrentActiveThief() != nullptr ? 1 : 0;
    seen += mesh != nullptr ? mesh->seenAgentCount() : 0;
    avoiding += mesh != nullptr ? mesh->avoidingAgentCount() : 0;
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["visitors"] = visitors;
  state.counters["animals"] = animals;
  state.counters["staff"] = staff;
  state.counters["agents_in_view"] = static_cast<double>(seen) / iterations;
  state.counters["agents_avoiding"] = static_cast<double>(avoiding) / iterations;
  state.counters["thief_share"] = thiefFrames / iterations;
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::AllocationCount() - allocationsBefore) / iterations;
  // Game seconds per wall second: the rate of simulated time.
  state.counters["x_real_time"] = benchmark::Counter(iterations * step, benchmark::Counter::kIsRate);
  if (platform::HeapUsage::IsCounting())
    state.counters["game_heap_MB"] = static_cast<double>(platform::HeapUsage::LiveBytes()) / (1024.0 * 1024.0);
}
// The game steps at 60 frames a second; 30 shows what a coarser step would buy
// (not taken: the bot's economy at 30 is not that at 60).
BENCHMARK(BM_LateGame_SimulatedSecondsPerWallSecond)
    ->Args({16667, 0})
    ->Args({33333, 0})
    ->Args({16667, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1800);

}  // namespace
