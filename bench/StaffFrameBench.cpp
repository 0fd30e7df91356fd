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
#include "BenchZone.h"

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
  StaffBenchZone(int visitorCount, int feeders, int cleaners) : zone("quenby-bench-staff") {
    if (!zone.config) return;
    zone.KeepVisitorsSteady();
    // Animals get hungry and drop poo often, so both kinds of staff have work.
    zone.BusyAnimals();
    hub = &zone.CreateHub([](GameplayManager& h) {
      h.agentIdlePoints = {{-4, 0, -18}, {4, 0, -18}, {-4, 0, -22}, {4, 0, -22}};
    });
    zone.SetGate({0, 0, -400});
    zone.Ground({0, -0.1f, -195}, {60.0f, 0.2f, 450.0f});

    zone.BeginSites();
    zone.PlaceEnclosureRows(StaffBenchEnclosureIDs, 2, 3);
    shelf = zone.PlaceMeatStorage(1300, {0, 0, -14});
    zone.Place("sites/TrashBin", {9, 0, -14});
    zone.PlaceStaffRoom("sites/StaffRoomFeed", StaffType::Feed, 1600, feeders, {-9, 0, -16});
    zone.PlaceStaffRoom("sites/StaffRoomCleanPoo", StaffType::CleanPoo, 1601, cleaners, {-6, 0, -16});
    zone.EndSites();
    zone.BuildNavMesh();
    engine = zone.engine.get();

    std::mt19937 rng(11);
    zone.ScatterVisitors(visitorCount, rng, -25.0f, 25.0f, -60.0f, -30.0f);
  }

  bench::BenchZone zone;
  platform::Engine* engine = nullptr;
  GameplayManager* hub = nullptr;
  StorageSite* shelf = nullptr;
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
