// What it costs to bring one agent into a zone through the game's own spawn
// paths: a visitor at the gate (the hub's schedule), a money thief (the hub's
// thief schedule) and a temporarily hired feeder (a staff room). One spawn is
// the call and the frame after it, in which the agent starts; its removal
// (the agent leaving, caught or dismissed) is counted apart.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "BenchSetup.h"

#include "agents/staff/StaffController.h"
#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "core/ICheckoutSite.h"
#include "data/GameplayConfig.h"
#include "data/GameplayData.h"
#include "data/SiteStateData.h"
#include "data/StaffConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefab.h"
#include "platform/data/Prefs.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "sites/StaffSite.h"
#include "sites/ZooSite.h"

namespace {

using platform::GameObject;

// Builds a small working zone: hub, gate, ground, one enclosure, one checkout and an empty feeder
// room. If the configuration does not load, the constructor returns early and leaves hub and
// staffRoom null, which BM_Spawn checks before it uses them.
struct SpawnBenchZone {
  SpawnBenchZone() {
    platform::Log::SetThreshold(platform::Log::Level::Error);
    platform::ContentLibrary::SetRoot(QUENBY_BENCH_SOURCE_DIR "/data");
    folder = std::filesystem::temp_directory_path() / "quenby-bench-spawn";
    // The folder name is fixed, so whatever an earlier run left is deleted before Prefs opens it;
    // saved state would otherwise carry over.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::Prefs::Install(std::make_unique<platform::Prefs>(folder.string()));
    GameManager::SetEnableAds(false);
    engine = std::make_unique<platform::Engine>();
    // A fixed seed makes the random choices repeat from run to run.
    platform::Random::InitState(5);
    std::string error;
    config = GameplayConfig::Load(error);
    if (!config) return;
    // The bench spawns by hand; the hub's own schedules stay shut.
    config->VisitorSpawnRequiredProgressLevel = 1000;
    config->DeliveryTruckSpawnRequiredProgressLevel = 1000;
    config->ThiefSpawnRequiredProgressLevel = 1000;

    GameObject& hubObject = GameObject::Create("Hub");
    // The object stays inactive until its fields are filled in, so the hub is not activated with a
    // missing configuration, prefab or escape point.
    hubObject.SetActive(false);
    hub = &hubObject.AddComponent<GameplayManager>();
    hub->config = config;
    hub->sceneID = 0;
    hub->agentIdlePoints = {{-4, 0, -18}, {4, 0, -18}};
    hub->moneyThiefPrefab = platform::Prefab::Load("agents/MoneyThief");
    hub->thiefEscapePointsByType.resize(2);
    hub->thiefEscapePointsByType[0].EscapePoints = {{0, 0, -60}};
    hub->thiefEscapePointsByType[1].EscapePoints = {{0, 0, -60}};
    hubObject.SetActive(true);
    GameObject& gate = GameObject::Create("Gate");
    gate.transform().SetPosition({0, 0, -50});
    hub->gatePoint = &gate.transform();

    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetPosition({0, -0.1f, -20});
    ground.AddComponent<platform::NavMeshSource>().SetSize({60.0f, 0.2f, 80.0f});

    GameObject& holder = GameObject::Create("Sites");
    // The same order for the sites: they are created under an inactive parent, get their
    // identifiers, and become active together once the parent does.
    holder.SetActive(false);
    const UniqueGuidRef penGuid{SmallGuid(1100), {}};
    // The saved state is prepared under the same guid the enclosure gets below, so the site finds
    // itself unlocked with two animals.
    if (auto record = hub->Data().LoadZooSiteStateData(penGuid, true); record.state) {
      record.state->SiteUnlockState = {true, 0};
      record.state->AnimalCount = 2;
    }
    if (GameObject* pen = platform::Instantiate(platform::Prefab::Load("sites/EnclosureSavanna"), &holder.transform())) {
      if (auto* site = pen->GetComponent<ZooSite>()) site->identifier = penGuid;
    }
    if (GameObject* checkout = platform::Instantiate(platform::Prefab::Load("sites/Checkout"), &holder.transform())) {
      checkout->transform().SetPosition({-4, 0, -28});
    }
    const UniqueGuidRef roomGuid{SmallGuid(3600), {}};
    if (auto record = hub->Data().LoadStaffSiteStateData(StaffType::Feed, roomGuid); record.state) {
      record.state->SiteUnlockState = {true, 0};
      // No permanent staff, so the feeders come from the temporary hires of the benchmark.
      record.state->StaffCount = 0;
    }
    if (GameObject* room = platform::Instantiate(platform::Prefab::Load("sites/StaffRoomFeed"), &holder.transform())) {
      room->transform().SetPosition({-9, 0, -16});
      staffRoom = room->GetComponent<StaffSite>();
      if (staffRoom != nullptr) staffRoom->identifier = roomGuid;
    }
    holder.SetActive(true);
    // Comes after the ground and the sites are in place and active, since the mesh is built from
    // what the scene holds at this moment.
    GameObject::Create("Surface").AddComponent<platform::NavMeshSurface>().BuildNavMesh();
    // Sixty untimed frames let the zone start up before the first spawn is measured.
    for (int i = 0; i < 60; ++i) engine->Step();
  }
  ~SpawnBenchZone() {
    // The engine goes first, while Prefs is still installed and its folder exists; then Prefs, and
    // the folder last.
    engine.reset();
    platform::Prefs::Install(nullptr);
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::unique_ptr<platform::Engine> engine;
  std::shared_ptr<GameplayConfig> config;
  // Both pointers refer to components owned by the scene, so they are invalid once the engine is
  // gone.
  GameplayManager* hub = nullptr;
  StaffSite* staffRoom = nullptr;
};

enum class SpawnBenchKind { Visitor, MoneyThief, HiredFeeder };

// Makes one agent the way the game does; null when it did not come.
GameObject* SpawnBenchMake(SpawnBenchZone& zone, SpawnBenchKind kind) {
  switch (kind) {
    case SpawnBenchKind::Visitor: {
      const auto& roots = zone.engine->Scenes().ActiveScene().RootObjects();
      // SpawnVisitor's result is not used here; growth of the root list is what shows that a
      // visitor came.
      const size_t before = roots.size();
      zone.hub->SpawnVisitor();
      // The newest root object of the scene is the visitor.
      return roots.size() > before ? roots.back().get() : nullptr;
    }
    case SpawnBenchKind::MoneyThief:
      // The checkout gets money before each attempt. This happens inside the timed part, so its
      // cost belongs to the thief's figure.
      if (ICheckoutSite* checkout = zone.hub->CheckoutSite(); checkout != nullptr) checkout->AddMoney(5);
      return zone.hub->TrySpawnThief() ? zone.hub->CurrentActiveThief() : nullptr;
    case SpawnBenchKind::HiredFeeder: {
      auto* staff = zone.staffRoom != nullptr ? zone.staffRoom->GetTemporaryHiredStaff() : nullptr;
      return staff != nullptr ? &staff->gameObject() : nullptr;
    }
  }
  return nullptr;
}

// Each round has two halves: the spawn with its first frame, timed and counted, and the removal
// with its frame, counted only.
void BM_Spawn(benchmark::State& state, SpawnBenchKind kind) {
  SpawnBenchZone zone;
  if (zone.hub == nullptr || zone.staffRoom == nullptr) return bench::Fail(state, "the zone did not build");
  int64_t spawnAllocations = 0;
  int64_t removalAllocations = 0;
  int64_t spawns = 0;
  for (auto _ : state) {
    const int64_t start = bench::AllocationCount();
    GameObject* agent = SpawnBenchMake(zone, kind);
    if (agent == nullptr) return bench::Fail(state, "no agent was made");
    // The agent may be gone after the frame, so it is held through a Ref and looked up again
    // before it is destroyed.
    platform::Ref<GameObject> made(agent);
    zone.engine->Step();
    // One reading ends the spawn count and begins the removal count, so no allocation falls
    // between the two.
    const int64_t spawned = bench::AllocationCount();
    spawnAllocations += spawned - start;
    ++spawns;
    // Pausing stops the clock but not the allocation counter, which is why the removal can still
    // be counted.
    state.PauseTiming();
    if (GameObject* still = made.Get()) platform::Destroy(*still);
    // The frame after Destroy belongs to the removal, so its allocations are not charged to the
    // next spawn.
    zone.engine->Step();
    removalAllocations += bench::AllocationCount() - spawned;
    state.ResumeTiming();
  }
  state.counters["allocations_per_spawn"] = static_cast<double>(spawnAllocations) / static_cast<double>(spawns);
  state.counters["allocations_per_removal"] = static_cast<double>(removalAllocations) / static_cast<double>(spawns);
}
// A fixed iteration count spares the library's trial runs, each of which would build the whole
// zone again, and averages every kind over the same 200 spawns.
BENCHMARK_CAPTURE(BM_Spawn, Visitor, SpawnBenchKind::Visitor)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_Spawn, MoneyThief, SpawnBenchKind::MoneyThief)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK_CAPTURE(BM_Spawn, HiredFeeder, SpawnBenchKind::HiredFeeder)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
