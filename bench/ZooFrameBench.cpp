// One frame of a busy zone: 200 visitors and 30 animals walking and deciding,
// with the real hub, enclosures, visitor and animal templates.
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

#include "agents/visitor/VisitorController.h"
#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "data/GameplayConfig.h"
#include "data/GameplayData.h"
#include "data/SiteStateData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefab.h"
#include "platform/data/Prefs.h"
#include "platform/anim/AnimatorSystem.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/Camera.h"
#include "sites/ZooSite.h"

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr int ZooBenchEnclosureIDs[] = {1100, 1101, 1102, 1103, 1104, 2100, 2101, 2102,
                                        2103, 2104, 3100, 3101, 3102, 3103, 3104};

// Enclosures stand in rows of four, 12 apart across and 9 along.
constexpr int ZooBenchColumns = 4;
constexpr float ZooBenchRowDepth = 9.0f;

struct ZooBenchZone {
  // With `spread`, the visitors start among the enclosures, whose rows go on
  // as far as needed, and the gate stands close by: a zone as big as its
  // crowd, where the count changes but the crowding does not.
  ZooBenchZone(int visitorCount, int enclosureCount, bool spread = false) : zone("quenby-bench-zoo") {
    if (!zone.config) return;
    // Those who stay watch for good, so the crowd stays 200 strong while timed.
    zone.KeepVisitorsSteady();
    hub = &zone.CreateHub();
    // A long walk from the far gate keeps the leaving ones walking.
    zone.SetGate({0, 0, spread ? -30.0f : -400.0f});
    const int rows = (enclosureCount + ZooBenchColumns - 1) / ZooBenchColumns;
    const float rowsEnd = -10.0f + ZooBenchRowDepth * static_cast<float>(rows);
    const float groundStart = spread ? -40.0f : -420.0f;
    const float groundEnd = std::max(30.0f, rowsEnd + 10.0f);
    zone.Ground({0, -0.1f, 0.5f * (groundStart + groundEnd)}, {60.0f, 0.2f, groundEnd - groundStart});

    // Fifteen open enclosures of two animals each.
    zone.BeginSites();
    for (int index = 0; index < enclosureCount; ++index) {
      // Past fifteen the records repeat: pens of one record share its state.
      const int id = ZooBenchEnclosureIDs[static_cast<size_t>(index) % std::size(ZooBenchEnclosureIDs)];
      zone.PlaceEnclosure(id,
                          {-18.0f + 12.0f * static_cast<float>(index % ZooBenchColumns), 0.0f,
                           -10.0f + ZooBenchRowDepth * static_cast<float>(index / ZooBenchColumns)},
                          2);
    }
    zone.EndSites();
    if (spread) {
      // The zone camera's view (orthographic, 45° down) over the first rows,
      // as a player near the gate sees them: the rest of a grown zone is out of view.
      GameObject& eye = GameObject::Create("Main Camera");
      eye.transform().SetPosition({0.0f, 14.142f, -14.142f});
      eye.transform().SetRotation(platform::math::Euler({45.0f, 0.0f, 0.0f}));
      eye.AddComponent<platform::Camera>().orthographicSize = 13.5f;
    }
    zone.BuildNavMesh();
    engine = zone.engine.get();

    // Two hundred visitors scattered over the walkways.
    std::mt19937 rng(11);
    zone.ScatterVisitors(visitorCount, rng, -25.0f, 25.0f, spread ? -20.0f : -60.0f, spread ? rowsEnd : -20.0f);
  }
  int Count(auto predicate) const {
    const auto visitors = platform::FindObjectsOfType<Tamberlin::Visitor::VisitorController>();
    int n = 0;
    for (auto* v : visitors) n += predicate(*v) ? 1 : 0;
    return n;
  }

  bench::BenchZone zone;
  platform::Engine* engine = nullptr;
  GameplayManager* hub = nullptr;
};

// Arguments: visitors, enclosures of two animals.
void BM_Frame_ZoneWith200VisitorsAnd30Animals(benchmark::State& state) {
  const auto visitorCount = static_cast<int>(state.range(0));
  const auto enclosureCount = static_cast<int>(state.range(1));
  ZooBenchZone zone(visitorCount, enclosureCount);
  if (zone.hub == nullptr) return bench::Fail(state, "the shipped configuration did not load");
  int animals = 0;
  for (ZooSite* site : platform::FindObjectsOfType<ZooSite>()) animals += site->AnimalCount();
  if (animals != enclosureCount * 2) return bench::Fail(state, "too few animals: " + std::to_string(animals));
  // Every path planned, every bubble faded, every model built, every watcher at its rail.
  // Past the first hunger (stamina 60 s), so the window shows the steady cycle.
  for (int i = 0; i < 60 * 90; ++i) zone.engine->Step();
  const auto alive = [](const Tamberlin::Visitor::VisitorController&) { return true; };
  const int before = zone.Count(alive);
  if (before != visitorCount) return bench::Fail(state, "too few visitors: " + std::to_string(before));
  const int64_t allocationsBefore = bench::AllocationCount();

  for (auto _ : state) zone.engine->Step();
  const int64_t allocations = bench::AllocationCount() - allocationsBefore;
  const int after = zone.Count(alive);
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["visitors_at_end"] = after;
  state.counters["animals"] = animals;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / iterations;
  state.counters["us_per_agent"] = benchmark::Counter(iterations * static_cast<double>(std::max(visitorCount + animals, 1)), benchmark::Counter::kIsRate |
                                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame_ZoneWith200VisitorsAnd30Animals)->Args({200, 15})->Args({0, 15})->Args({200, 0})->Unit(benchmark::kMillisecond)->Iterations(600);

// The whole frame as the zoo grows: 15 enclosures of two animals for every
// 200 visitors, the ground growing with them. Argument: visitors.
void BM_Frame_ZoneScaling(benchmark::State& state) {
  const auto visitorCount = static_cast<int>(state.range(0));
  const int enclosureCount = std::max(1, (15 * visitorCount + 100) / 200);
  ZooBenchZone zone(visitorCount, enclosureCount, true);
  if (zone.hub == nullptr) return bench::Fail(state, "the shipped configuration did not load");
  int animals = 0;
  for (ZooSite* site : platform::FindObjectsOfType<ZooSite>()) animals += site->AnimalCount();
  for (int i = 0; i < 60 * 90; ++i) zone.engine->Step();
  const auto alive = [](const Tamberlin::Visitor::VisitorController&) { return true; };
  const platform::NavMesh& mesh = platform::NavMesh::Get();
  const platform::AnimatorSystem& animators = zone.engine->GetModule<platform::AnimatorSystem>();
  size_t seen = 0, posed = 0;
  const int64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    zone.engine->Step();
    seen += mesh.seenAgentCount();
    posed += animators.PosedCount();
  }
  const auto iterations = static_cast<double>(state.iterations());
  // What the zone camera shows: steered and posed in full every frame.
  state.counters["agents_in_view"] = static_cast<double>(seen) / iterations;
  state.counters["animators_posed"] = static_cast<double>(posed) / iterations;
  state.counters["visitors_at_end"] = zone.Count(alive);
  state.counters["animals"] = animals;
  state.counters["allocations_per_frame"] =
      static_cast<double>(bench::AllocationCount() - allocationsBefore) / iterations;
  state.counters["us_per_agent"] =
      benchmark::Counter(iterations * static_cast<double>(std::max(visitorCount + animals, 1)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame_ZoneScaling)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace
