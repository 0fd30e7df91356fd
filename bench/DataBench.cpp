/*
 * Times the data layer: writing and reading the gameplay text, loading the configuration, saving
 * in the foreground and in the background, and instantiating a prefab. The write, read and save
 * benchmarks share LateGameRecord, which fills a record from the configuration that ShippedConfig
 * loads. The content root and the installed preferences are process-wide, so the benchmarks that
 * change them put back the shipped root or remove the store before they end.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "BenchSetup.h"
#include "data/Database.h"
#include "data/GameplayConfig.h"
#include "platform/core/Engine.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefab.h"
#include "platform/data/Prefs.h"

namespace {

using namespace Tamberlin::Data;

// A late-game record: every shipped site opened, every staff room staffed.
std::unique_ptr<GameplayData> LateGameRecord(const std::shared_ptr<GameplayConfig>& config) {
  // The Load calls are made for their effect on the record, and their results are dropped.
  auto data = std::make_unique<GameplayData>();
  for (const ZooSiteConfig& zoo : config->Site.zooSiteConfigs) data->LoadZooSiteStateData(zoo.ZooID);
  for (const auto& production : config->Site.productionSiteConfigs) {
    data->LoadProductionSiteStateData(production->ItemType(), production->ID);
  }
  for (const StorageSiteConfig& storage : config->Site.storageSiteConfigs) {
    data->LoadStorageSiteStateData(storage.ItemType, storage.ID);
  }
  for (int zone = 0; zone < 3; ++zone) {
    // The staff call takes no zone, so the current zone is set before the rooms of that zone are
    // loaded. The loop leaves zone 2 as the current one.
    data->SetCurrentZone(zone);
    for (const UniqueGuidRef& id : config->ZoneConfigs[static_cast<size_t>(zone)].StaffSiteIDs) {
      data->LoadStaffSiteStateData(StaffType::Feed, id);
    }
  }
  data->AddMoney(123456);
  data->zoneIdleTimes = {10.5f, 200.25f, 0.0f};
  return data;
}

// The shipped configuration; none, with the benchmark failed, when it does not load.
std::shared_ptr<GameplayConfig> ShippedConfig(benchmark::State& state) {
  platform::ContentLibrary::SetRoot(QUENBY_BENCH_SOURCE_DIR "/data");
  std::string error;
  std::shared_ptr<GameplayConfig> config = GameplayConfig::Load(error);
  // Fail has already marked the state as skipped, so a caller that gets null only has to return.
  if (!config) bench::Fail(state, "the shipped configuration did not load: " + error);
  return config;
}

// The record does not change between passes, so the size kept from the last pass stands for all of
// them. DoNotOptimize keeps the compiler from dropping text that is otherwise barely used.
void BM_Data_WriteGameplayText(benchmark::State& state) {
  const auto config = ShippedConfig(state);
  if (!config) return;
  auto data = LateGameRecord(config);
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = Database::ToText(*data);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Data_WriteGameplayText)->Unit(benchmark::kMicrosecond);

void BM_Data_ReadGameplayText(benchmark::State& state) {
  const auto config = ShippedConfig(state);
  if (!config) return;
  // The text is made once, outside the timed loop.
  const std::string text = Database::ToText(*LateGameRecord(config));
  {
    GameplayData data;
    std::string error;
    // One read is checked beforehand, because the loop does not look at the result and would go on
    // timing a read that fails.
    if (!Database::TryRead(text, data, error)) return bench::Fail(state, "the written text does not read: " + error);
  }
  for (auto _ : state) {
    // A new record for each pass keeps a read from meeting values left by the one before. Making
    // and destroying it is part of the time.
    GameplayData data;
    std::string error;
    benchmark::DoNotOptimize(Database::TryRead(text, data, error));
  }
}
BENCHMARK(BM_Data_ReadGameplayText)->Unit(benchmark::kMicrosecond);

void BM_Data_LoadShippedConfig(benchmark::State& state) {
  platform::ContentLibrary::SetRoot(QUENBY_BENCH_SOURCE_DIR "/data");
  for (auto _ : state) {
    std::string error;
    std::shared_ptr<GameplayConfig> config = GameplayConfig::Load(error);
    // Timing a load that fails early would time the wrong thing.
    if (!config) return bench::Fail(state, "the shipped configuration did not load: " + error);
    // The config is released at the end of each pass, so the time covers freeing it as well as
    // loading it.
    benchmark::DoNotOptimize(config.get());
  }
}
BENCHMARK(BM_Data_LoadShippedConfig)->Unit(benchmark::kMillisecond);

// A save as the game makes it: the text into the store, then a durable flush.
void BM_Data_SaveAndFlush(benchmark::State& state) {
  const std::string folder = (std::filesystem::temp_directory_path() / "quenby-bench-prefs").string();
  const auto config = ShippedConfig(state);
  if (!config) return;
  platform::Prefs::Install(std::make_unique<platform::Prefs>(folder));
  auto data = LateGameRecord(config);
  for (auto _ : state) Database::SaveGameplayData(*data);
  // The store is let go before its folder is deleted.
  platform::Prefs::Install(nullptr);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Data_SaveAndFlush)->Unit(benchmark::kMillisecond);

// The same save as the game makes it: the text goes to the store's writer
// thread, so the main thread pays for the text only, never for the disk.
void BM_Data_SaveInBackground(benchmark::State& state) {
  const std::string folder = (std::filesystem::temp_directory_path() / "quenby-bench-prefs-bg").string();
  const auto config = ShippedConfig(state);
  if (!config) return;
  platform::Prefs::Install(std::make_unique<platform::Prefs>(folder));
  // Switched on before the loop, so that every timed save takes the background path.
  platform::Prefs::Current().WriteInBackground(true);
  auto data = LateGameRecord(config);
  for (auto _ : state) Database::SaveGameplayData(*data);
  // Waiting here keeps the remaining disk work out of the timed loop, still reports a failed
  // write, and lets the writer finish before the store and its folder go.
  if (!platform::Prefs::Current().WaitForWrites()) state.SkipWithError("a background write failed");
  platform::Prefs::Install(nullptr);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Data_SaveInBackground)->Unit(benchmark::kMicrosecond);

// Instantiating a prefab of 31 objects (a root with 5 children of 5 children each).
void BM_Data_InstantiatePrefab(benchmark::State& state) {
  const std::string root = (std::filesystem::temp_directory_path() / "quenby-bench-content").string();
  std::filesystem::create_directories(root + "/prefabs");
  std::string children;
  for (int i = 0; i < 5; ++i) {
    std::string leaves;
    for (int j = 0; j < 5; ++j) {
      // The comma goes before each entry but the first: j = 0 adds {"name": "Leaf0", ...} and j =
      // 1 adds ,{"name": "Leaf1", ...}. The branches below are joined in the same way, giving 1 +
      // 5 + 25 = 31 objects.
      leaves += std::string(j ? "," : "") + R"({"name": "Leaf)" + std::to_string(j) +
                R"(", "transform": {"position": [1, 0, 0]}})";
    }
    children +=
        std::string(i ? "," : "") + R"({"name": "Branch)" + std::to_string(i) + R"(", "children": [)" + leaves + "]}";
  }
  {
    std::FILE* file = std::fopen((root + "/prefabs/Tree.json").c_str(), "w");
    std::fputs((R"({"name": "Tree", "children": [)" + children + "]}").c_str(), file);
    // Closing writes out the buffered text, which must be on disk before Prefab::Load reads it.
    std::fclose(file);
  }
  platform::ContentLibrary::SetRoot(root);
  platform::Engine engine;
  const platform::Prefab tree = platform::Prefab::Load("Tree");
  for (auto _ : state) {
    platform::GameObject* made = platform::Instantiate(tree);
    benchmark::DoNotOptimize(made);
    platform::Destroy(*made);
    // The step gives the engine its turn to clear away the destroyed tree, so that trees do not
    // pile up over the passes. It runs with the clock stopped, leaving only Instantiate and the
    // Destroy call in the time.
    state.PauseTiming();
    engine.Step();
    state.ResumeTiming();
  }
  // Later benchmarks in the same process would otherwise look for content in the folder deleted
  // next.
  platform::ContentLibrary::SetRoot(QUENBY_BENCH_SOURCE_DIR "/data");
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_Data_InstantiatePrefab)->Unit(benchmark::kMicrosecond);

}  // namespace
