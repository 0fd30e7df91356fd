// One frame of a zone where staff work: 20 staff (10 feeders, 10 cleaners)
// and 200 visitors with the real hub, enclosures, meat shelf, trash bin, staff
// rooms and templates. The shelf is restocked every two seconds, so the
// feeders keep fetching and loading while it runs; the restock is part of the
// frame it happens in, timed and counted like the rest.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSetup.h"

#include "agents/staff/StaffController.h"
#include "agents/staff/cleanpoo/CleanPooStaffController.h"
#include "agents/staff/feed/FeedStaffController.h"
#include "agents/visitor/VisitorController.h"
#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "data/GameplayConfig.h"
#include "data/GameplayData.h"
#include "data/SiteStateData.h"
#include "items/ItemContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefab.h"
#include "platform/data/Prefs.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "sites/Site.h"
#include "sites/StaffSite.h"
#include "sites/StorageSite.h"
#include "sites/ZooSite.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// Lion and hyena eat the shelf's meat; the others wait for food this zone has not.
constexpr int StaffBenchEnclosureIDs[] = {1100, 1104, 1101, 1102, 1103, 2100, 2101, 2102};

struct StaffBenchZone {
  StaffBenchZone(int visitorCount, int feeders, int cleaners) {
    platform::Log::SetThreshold(platform::Log::Level::Error);
    platform::ContentLibrary::SetRoot(QUENBY_BENCH_SOURCE_DIR "/data");
    folder = std::filesystem::temp_directory_path() / "quenby-bench-staff";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::Prefs::Install(std::make_unique<platform::Prefs>(folder.string()));
    GameManager::SetEnableAds(false);
    engine = std::make_unique<platform::Engine>();
    platform::Random::InitState(7);
    std::string error;
    config = GameplayConfig::Load(error);
    if (!config) return;
    config->Visitor.ZooSiteVisitDuration = 1e6f;
    for (auto& record : config->Visitor.visitorConfigs) record.ZooSiteVisitCountMinMax = {1, 1};
    config->VisitorSpawnRequiredProgressLevel = 1000;
    config->DeliveryTruckSpawnRequiredProgressLevel = 1000;
    config->ThiefSpawnRequiredProgressLevel = 1000;
    // Animals get hungry and drop poo often, so both kinds of staff have work.
    for (auto& animal : config->Animal.animalConfigs) {
      animal.StaminaDuration = 4.0f;
      animal.PooReleaseDurationMinMax = {3.0f, 5.0f};
    }

    GameObject& hubObject = GameObject::Create("Hub");
    hubObject.SetActive(false);
    hub = &hubObject.AddComponent<GameplayManager>();
    hub->config = config;
    hub->agentIdlePoints = {{-4, 0, -18}, {4, 0, -18}, {-4, 0, -22}, {4, 0, -22}};
    hubObject.SetActive(true);
    GameObject& gate = GameObject::Create("Gate");
    gate.transform().SetPosition({0, 0, -400});
    hub->gatePoint = &gate.transform();

    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetPosition({0, -0.1f, -195});
    ground.AddComponent<platform::NavMeshSource>().SetSize({60.0f, 0.2f, 450.0f});

    GameObject& holder = GameObject::Create("Sites");
    holder.SetActive(false);
    const platform::Prefab enclosure = platform::Prefab::Load("sites/EnclosureSavanna");
    int index = 0;
    for (int id : StaffBenchEnclosureIDs) {
      const UniqueGuidRef guid{SmallGuid(id), {}};
      auto record = hub->Data().LoadZooSiteStateData(guid, true);
      if (!record.state) continue;
      record.state->SiteUnlockState = {true, 0};
      record.state->AnimalCount = 2;
      record.state->FoodContainerSlotCount = 3;
      GameObject* made = platform::Instantiate(enclosure, &holder.transform());
      if (made == nullptr) continue;
      made->transform().SetPosition({-18.0f + 12.0f * static_cast<float>(index % 4), 0.0f,
                                     -5.0f + 9.0f * static_cast<float>(index / 4)});
      if (auto* site = made->GetComponent<ZooSite>()) site->identifier = guid;
      ++index;
    }
    const auto place = [&](const char* prefab, const Vector3& at) -> GameObject* {
      GameObject* made = platform::Instantiate(platform::Prefab::Load(prefab), &holder.transform());
      if (made != nullptr) made->transform().SetPosition(at);
      return made;
    };
    auto storageRecord = hub->Data().LoadStorageSiteStateData(ItemType::RedMeat, UniqueGuidRef{SmallGuid(1300), {}});
    if (storageRecord.state) storageRecord.state->SiteUnlockState = {true, 0};
    if (GameObject* made = place("sites/MeatStorage", {0, 0, -14})) shelf = made->GetComponent<StorageSite>();
    place("sites/TrashBin", {9, 0, -14});
    const auto room = [&](const char* prefab, StaffType type, int id, int count, const Vector3& at) {
      const UniqueGuidRef guid{SmallGuid(id), {}};
      auto record = hub->Data().LoadStaffSiteStateData(type, guid);
      if (!record.state) return;
      record.state->SiteUnlockState = {true, 0};
      record.state->StaffCount = count;
      GameObject* made = place(prefab, at);
      if (auto* site = made != nullptr ? made->GetComponent<StaffSite>() : nullptr) site->identifier = guid;
    };
    room("sites/StaffRoomFeed", StaffType::Feed, 1600, feeders, {-9, 0, -16});
    room("sites/StaffRoomCleanPoo", StaffType::CleanPoo, 1601, cleaners, {-6, 0, -16});
    holder.SetActive(true);
    surface = &GameObject::Create("Surface").AddComponent<platform::NavMeshSurface>();
    surface->BuildNavMesh();
    engine->Step();

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(-25.0f, 25.0f);
    std::uniform_real_distribution<float> z(-60.0f, -30.0f);
    for (int i = 0; i < visitorCount; ++i) {
      const VisitorConfig* record = config->Visitor.GetRandomWeightedItem();
      GameObject* visitor = record != nullptr ? platform::Instantiate(record->ObjectPrefab) : nullptr;
      if (visitor == nullptr) continue;
      const Vector3 at(x(rng), 0.0f, z(rng));
      visitor->transform().SetPosition(at);
      if (auto* agent = visitor->GetComponent<platform::NavMeshAgent>()) agent->Warp(at);
    }
  }
  ~StaffBenchZone() {
    engine.reset();
    platform::Prefs::Install(nullptr);
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::unique_ptr<platform::Engine> engine;
  std::shared_ptr<GameplayConfig> config;
  GameplayManager* hub = nullptr;
  StorageSite* shelf = nullptr;
  platform::NavMeshSurface* surface = nullptr;
};

// Arguments: visitors, feeders, cleaners.
void BM_Frame_ZoneWith20StaffAnd200Visitors(benchmark::State& state) {
  const auto visitorCount = static_cast<int>(state.range(0));
  const auto feeders = static_cast<int>(state.range(1));
  const auto cleaners = static_cast<int>(state.range(2));
  StaffBenchZone zone(visitorCount, feeders, cleaners);
  if (zone.hub == nullptr || zone.shelf == nullptr) return bench::Fail(state, "the zone did not build");
  const int staff = static_cast<int>(platform::FindObjectsOfType<Tamberlin::Staff::StaffController>().size());
  if (staff != feeders + cleaners) return bench::Fail(state, "too few staff: " + std::to_string(staff));
  // Every visitor at its rail, and many rounds of hunger, feeding and poo
  // behind us, so the timed window is the steady cycle.
  zone.shelf->FillStorage();
  for (int i = 0; i < 60 * 90; ++i) {
    if (i % 120 == 0) zone.shelf->FillStorage();
    zone.engine->Step();
  }
  int frame = 0;
  int fetched = 0;
  const int64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    if (++frame % 120 == 0) {
      fetched += zone.shelf->ItemContainer()->Capacity() - zone.shelf->ItemContainer()->Count();
      zone.shelf->FillStorage();
    }
    zone.engine->Step();
  }
  const int64_t allocations = bench::AllocationCount() - allocationsBefore;
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["staff"] = staff;
  state.counters["visitors"] = static_cast<double>(
      platform::FindObjectsOfType<Tamberlin::Visitor::VisitorController>().size());
  state.counters["steaks_fetched"] = fetched;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / iterations;
}
BENCHMARK(BM_Frame_ZoneWith20StaffAnd200Visitors)
    ->Args({200, 10, 10})
    ->Args({200, 0, 0})
    ->Args({0, 10, 10})
    ->Args({0, 10, 0})
    ->Args({0, 0, 10})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3600);

}  // namespace
