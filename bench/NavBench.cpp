// Navigation: rebuilding a zone's mesh and stepping the crowd.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"

using platform::GameObject;
using platform::NavMeshSource;
using platform::Vector3;

namespace {

constexpr float ZoneWidth = 60.0f;
constexpr float ZoneDepth = 90.0f;

// A 60 x 90 zone with 40 blocks of 2..6 by 2..6 scattered over it; `lengths`
// makes it that many times as deep, with as many more blocks, so a crowd
// grown with it keeps its density.
struct Zone {
  explicit Zone(int lengths = 1) : engine(std::make_unique<platform::Engine>()), depth(ZoneDepth * static_cast<float>(lengths)) {
    platform::Log::SetThreshold(platform::Log::Level::Error);
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetPosition({0, -0.1f, 0});
    ground.AddComponent<NavMeshSource>().SetSize({ZoneWidth, 0.2f, depth});
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> x(-ZoneWidth * 0.5f + 4.0f, ZoneWidth * 0.5f - 4.0f);
    std::uniform_real_distribution<float> z(-depth * 0.5f + 4.0f, depth * 0.5f - 4.0f);
    std::uniform_real_distribution<float> size(2.0f, 6.0f);
    std::uniform_real_distribution<float> yaw(0.0f, 90.0f);
    for (int i = 0; i < 40 * lengths; ++i) {
      GameObject& block = GameObject::Create("Block");
      block.transform().SetPosition({x(rng), 1.0f, z(rng)});
      block.transform().SetEulerAngles({0, yaw(rng), 0});
      auto& source = block.AddComponent<NavMeshSource>();
      source.SetKind(NavMeshSource::Kind::Obstacle);
      source.SetSize({size(rng), 2.0f, size(rng)});
    }
    // A site that unlocks: a 10 x 10 pad with three blocks on it.
    site = &GameObject::Create("Site");
    site->transform().SetPosition({12, 0, 20});
    GameObject& pad = GameObject::Create("Pad", &site->transform());
    pad.transform().SetLocalPosition({0, -0.05f, 0});
    pad.AddComponent<NavMeshSource>().SetSize({10, 0.1f, 10});
    for (int i = 0; i < 3; ++i) {
      GameObject& block = GameObject::Create("SiteBlock", &site->transform());
      block.transform().SetLocalPosition({-3.0f + 3.0f * static_cast<float>(i), 1.0f, 0});
      auto& source = block.AddComponent<NavMeshSource>();
      source.SetKind(NavMeshSource::Kind::Obstacle);
      source.SetSize({1.5f, 2.0f, 4.0f});
    }
    surface = &GameObject::Create("Surface").AddComponent<platform::NavMeshSurface>();
  }
  std::unique_ptr<platform::Engine> engine;
  float depth = ZoneDepth;
  platform::NavMeshSurface* surface = nullptr;
  GameObject* site = nullptr;
};

// Every tile from scratch, as when a zone loads; the argument is the cell
// size in centimetres (the default is 20).
void BM_NavMeshBuild_60x90_40Obstacles_Full(benchmark::State& state) {
  Zone zone;
  zone.surface->settings().cellSize = static_cast<float>(state.range(0)) / 100.0f;
  for (auto _ : state) {
    zone.surface->RemoveData();
    benchmark::DoNotOptimize(zone.surface->BuildNavMesh());
  }
  state.counters["polygons"] = static_cast<double>(platform::NavMesh::Get().polygonCount());
  state.counters["tiles"] = static_cast<double>(platform::NavMesh::Get().tileCount());
}
BENCHMARK(BM_NavMeshBuild_60x90_40Obstacles_Full)->Arg(20)->Arg(25)->Arg(30)->Arg(40)->Unit(benchmark::kMillisecond);

// The rebuild after a site unlocks (or locks again): its pad and blocks switch on or off.
void BM_NavMeshRebuild_60x90_40Obstacles_SiteUnlocked(benchmark::State& state) {
  Zone zone;
  zone.surface->BuildNavMesh();
  bool active = true;
  for (auto _ : state) {
    active = !active;
    zone.site->SetActive(active);
    benchmark::DoNotOptimize(zone.surface->BuildNavMesh());
  }
  state.counters["tiles_rebuilt"] = static_cast<double>(zone.surface->lastBuiltTileCount());
}
BENCHMARK(BM_NavMeshRebuild_60x90_40Obstacles_SiteUnlocked)->Unit(benchmark::kMillisecond);

// Steps a walking crowd of `count` agents spread over `zone`.
void RunCrowd(benchmark::State& state, Zone& zone, int count) {
  zone.surface->BuildNavMesh();
  platform::NavMesh& nav = platform::NavMesh::Get();
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> x(-ZoneWidth * 0.5f + 1.0f, ZoneWidth * 0.5f - 1.0f);
  std::uniform_real_distribution<float> z(-zone.depth * 0.5f + 1.0f, zone.depth * 0.5f - 1.0f);
  // A new goal within 30 units, as a visitor walks from pen to pen: the
  // crowd's corridor holds 256 polygons, and the system Detour asserts on a
  // path that fills it.
  std::uniform_real_distribution<float> step(-30.0f, 30.0f);
  const auto nextGoal = [&](const Vector3& from) {
    return Vector3(std::clamp(from.x + step(rng), -ZoneWidth * 0.5f + 1.0f, ZoneWidth * 0.5f - 1.0f), 0.0f,
                   std::clamp(from.z + step(rng), -zone.depth * 0.5f + 1.0f, zone.depth * 0.5f - 1.0f));
  };
  std::vector<platform::NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    GameObject& o = GameObject::Create("Agent");
    o.transform().SetPosition({x(rng), 0, z(rng)});
    auto& agent = o.AddComponent<platform::NavMeshAgent>();
    agent.SetRadius(0.35f);
    agent.SetStoppingDistance(0.3f);
    agent.SetDestination(nextGoal(o.transform().position()));
    agents.push_back(&agent);
  }
  constexpr float dt = 1.0f / 60.0f;
  for (int i = 0; i < 120; ++i) nav.UpdateCrowd(dt);  // every path planned
  const int64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    // Arrivals set off again, as visitors and staff do, so the crowd keeps walking.
    for (platform::NavMeshAgent* a : agents) {
      if (!a->pathPending() && a->remainingDistance() <= a->stoppingDistance())
        a->SetDestination(nextGoal(a->transform().position()));
    }
    nav.UpdateCrowd(dt);
  }
  state.counters["allocs_per_step"] =
      static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["agents"] = static_cast<double>(count);
  state.counters["us_per_agent"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// One zone, more and more agents: the density grows with the count.
void BM_CrowdUpdate(benchmark::State& state) {
  Zone zone;
  RunCrowd(state, zone, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_CrowdUpdate)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// 100 agents per 60 x 90 of ground at every count: the cost of the crowd
// alone, without the crush of a packed zone.
void BM_CrowdUpdate_SameDensity(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Zone zone(std::max(count / 100, 1));
  RunCrowd(state, zone, count);
}
BENCHMARK(BM_CrowdUpdate_SameDensity)->Arg(100)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
