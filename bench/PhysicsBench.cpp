// Physics: the per-frame trigger pass and a character move.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "AllocationCounter.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMover.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

using platform::GameObject;
using platform::Vector3;

namespace {

// 20 s of motion at 60 passes a second: every mover crosses a good part of the zone.
constexpr int WarmUpPasses = 1200;

// `count` colliders moving over a 60 x 90 zone: a quarter are trigger regions
// (boxes), the rest characters (capsules) of which half carry a trigger sensor.
void BM_TriggerPass(benchmark::State& state) {
  auto engine = std::make_unique<platform::Engine>();
  const int count = static_cast<int>(state.range(0));
  // With the second argument set the zone grows with the count, so the crowd
  // stays as dense as 200 in 60 x 90 and only the number of agents changes.
  const float grow = state.range(1) != 0 ? std::sqrt(static_cast<float>(count) / 200.0f) : 1.0f;
  const float halfX = 30.0f * grow;
  const float halfZ = 45.0f * grow;
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-halfX, halfX);
  std::uniform_real_distribution<float> z(-halfZ, halfZ);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::vector<platform::Transform*> movers;
  std::vector<Vector3> velocity;
  for (int i = 0; i < count; ++i) {
    GameObject& o = GameObject::Create("C");
    o.transform().SetPosition({x(rng), 0, z(rng)});
    if (i % 4 == 0) {
      auto& box = o.AddComponent<platform::BoxCollider>();
      box.SetSize({2.0f, 0.2f, 2.0f});
      box.SetTrigger(true);
    } else {
      auto& capsule = o.AddComponent<platform::CapsuleCollider>();
      capsule.SetRadius(0.35f);
      capsule.SetHeight(1.6f);
      capsule.SetTrigger(i % 2 == 0);
    }
    movers.push_back(&o.transform());
    velocity.emplace_back(unit(rng) * 0.05f, 0.0f, unit(rng) * 0.05f);  // 3 units a second
  }
  platform::Physics& physics = platform::Physics::Get();
  const auto pass = [&] {
    for (size_t i = 0; i < movers.size(); ++i) {
      Vector3 p = movers[i]->localPosition() + velocity[i];
      if (std::abs(p.x) > halfX) velocity[i].x = -velocity[i].x;
      if (std::abs(p.z) > halfZ) velocity[i].z = -velocity[i].z;
      movers[i]->SetLocalPosition(p);
    }
    physics.RunTriggerPass();
  };
  // Long enough for the overlap buffers to reach their working size, so the
  // count below is what a steady pass allocates, not their growth.
  for (int i = 0; i < WarmUpPasses; ++i) pass();
  const int64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) pass();
  // A pass that allocates does so every time; an overlap buffer reaching a
  // new size now and then is growth, reported on its own.
  const int64_t allocations = bench::AllocationCount() - allocationsBefore;
  const auto passes = static_cast<int64_t>(state.iterations());
  const int64_t everyPass = passes > 0 ? allocations / passes : 0;
  state.counters["allocs_per_pass"] = static_cast<double>(everyPass);
  state.counters["buffer_growths"] = static_cast<double>(allocations - everyPass * passes);
  state.counters["colliders"] = static_cast<double>(count);
  state.counters["overlaps"] = static_cast<double>(physics.OverlapCount());
}
BENCHMARK(BM_TriggerPass)
    ->ArgNames({"colliders", "same_density"})
    ->Args({200, 0})
    ->Args({2000, 0})
    ->Args({100, 1})
    ->Args({200, 1})
    ->Args({500, 1})
    ->Args({1000, 1})
    ->Args({2000, 1})
    ->Unit(benchmark::kMicrosecond);

// One player move among 100 walls and 2 000 other colliders.
void BM_CharacterMove(benchmark::State& state) {
  auto engine = std::make_unique<platform::Engine>();
  std::mt19937 rng(13);
  std::uniform_real_distribution<float> x(-30.0f, 30.0f);
  std::uniform_real_distribution<float> z(-45.0f, 45.0f);
  for (int i = 0; i < 2100; ++i) {
    GameObject& o = GameObject::Create("C");
    o.transform().SetPosition({x(rng), 1, z(rng)});
    auto& box = o.AddComponent<platform::BoxCollider>();
    box.SetSize({1, 2, 1});
    box.SetTrigger(i >= 100);
  }
  GameObject& player = GameObject::Create("Player");
  auto& mover = player.AddComponent<platform::CharacterMover>();
  mover.SetWalkBounds({-30, -45}, {30, 45});
  engine->Step();
  float angle = 0.0f;
  for (auto _ : state) {
    angle += 0.01f;
    benchmark::DoNotOptimize(mover.SimpleMove({std::cos(angle) * 7.0f, 0, std::sin(angle) * 7.0f}));
  }
}
BENCHMARK(BM_CharacterMove)->Unit(benchmark::kMicrosecond);

}  // namespace
