// One frame of a zone with every kind of agent at once: 200 visitors at the
// rails of 15 enclosures of two animals, 20 staff (feeders, cleaners,
// cashiers, a fisher, guards), and the hub's own thief schedule sending a
// money thief that the guards run down. Visitors' money is laid on the
// checkout and the meat shelf restocked every two seconds, inside the timed
// frames and counted with them.
//
// Counted apart: the frames in which a thief is made (it is a new object of
// some fifty parts; the thieves are not pooled). Every other frame is a
// steady frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchSetup.h"
#include "BenchZone.h"

#include "agents/staff/StaffController.h"
#include "agents/staff/cashier/CashierStaffController.h"
#include "agents/thief/ThiefController.h"
#include "agents/visitor/VisitorController.h"
#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "core/ICheckoutSite.h"
#include "data/AgentTypes.h"
#include "data/GameplayConfig.h"
#include "data/GameplayData.h"
#include "data/SiteConfig.h"
#include "data/SiteStateData.h"
#include "data/StaffConfig.h"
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
#include "sites/FishingSite.h"
#include "sites/StaffSite.h"
#include "sites/StorageSite.h"
#include "sites/ZooSite.h"

namespace {

using platform::GameObject;
using platform::Vector3;

constexpr int AllAgentsEnclosureIDs[] = {1100, 1101, 1102, 1103, 1104, 2100, 2101, 2102,
                                         2103, 2104, 3100, 3101, 3102, 3103, 3104};

struct AllAgentsZone {
  AllAgentsZone() : zone("quenby-bench-all-agents") {
    if (!zone.config) return;
    GameplayConfig& config = *zone.config;
    // Those who stay watch for good, so the crowd stays 200 strong; the hub's
    // own schedule sends a thief every twelve seconds.
    zone.KeepVisitorsSteady(true);
    config.ThiefSpawnRequiredProgressLevel = 0;
    config.ThiefSpawnDurationMinMax = {12.0f, 12.0f};
    zone.BusyAnimals();
    // Cashiers sweep every five seconds, so the pile mostly holds money for a thief.
    for (const auto& record : config.Staff.staffConfigs) {
      if (auto* cashier = dynamic_cast<CashierStaffConfig*>(record.get())) cashier->CollectionMoneyInterval = 5.0f;
    }

    hub = &zone.CreateHub([](GameplayManager& h) {
      h.sceneID = 2;  // the coast has every kind of staff
      h.agentIdlePoints = {{-4, 0, -18}, {4, 0, -18}, {-4, 0, -22}, {4, 0, -22}};
      // Money thieves only: an animal thief's crate and the animal given back
      // are new objects by design.
      h.moneyThiefPrefab = platform::Prefab::Load("agents/MoneyThief");
      h.thiefEscapePointsByType.resize(2);
      h.thiefEscapePointsByType[static_cast<size_t>(ThiefType::Money)].EscapePoints = {{-20, 0, -120}, {20, 0, -120}};
    });
    zone.SetGate({0, 0, -400});
    zone.Ground({0, -0.1f, -195}, {60.0f, 0.2f, 450.0f});

    zone.BeginSites();
    zone.PlaceEnclosureRows(AllAgentsEnclosureIDs, 2, 3);
    shelf = zone.PlaceMeatStorage(1300, {0, 0, -14});
    zone.Place("sites/TrashBin", {9, 0, -14});
    zone.Place("sites/Checkout", {-4, 0, -28});
    pier = zone.PlaceFishingPier(3800, {20, 0, -28});
    post = &GameObject::Create("Post").transform();
    post->SetPosition({-2, 0, -26});
    // 7 + 7 + 3 + 1 + 2 = 20 staff.
    zone.PlaceStaffRoom("sites/StaffRoomFeed", StaffType::Feed, 3600, 7, {-9, 0, -16});
    zone.PlaceStaffRoom("sites/StaffRoomCleanPoo", StaffType::CleanPoo, 3601, 7, {-15, 0, -16});
    cashierRoom = zone.PlaceStaffRoom("sites/StaffRoomCashier", StaffType::Cashier, 3603, 3, {-10, 0, -32});
    if (cashierRoom != nullptr) cashierRoom->staffIdleStopPoint = post;
    zone.PlaceStaffRoom("sites/StaffRoomFisher", StaffType::Fisher, 3604, 1, {14, 0, -34});
    zone.PlaceStaffRoom("sites/StaffRoomSecurity", StaffType::Security, 3602, 2, {4, 0, -34});
    zone.EndSites();
    zone.BuildNavMesh();
    engine = zone.engine.get();

    std::mt19937 rng(11);
    zone.ScatterVisitors(200, rng, -25.0f, 25.0f, -70.0f, -40.0f);
  }

  // What the zone does besides its agents every two seconds: a delivery and
  // the visitors' payments.
  void Chores(int frame) {
    if (frame % 120 != 0) return;
    if (shelf != nullptr) shelf->FillStorage();
    if (ICheckoutSite* checkout = hub->CheckoutSite()) checkout->AddMoney(20);
  }

  bench::BenchZone zone;
  platform::Engine* engine = nullptr;
  GameplayManager* hub = nullptr;
  StorageSite* shelf = nullptr;
  FishingSite* pier = nullptr;
  StaffSite* cashierRoom = nullptr;
  platform::Transform* post = nullptr;
};

void BM_Frame_AllAgents(benchmark::State& state) {
  AllAgentsZone zone;
  if (zone.hub == nullptr || zone.shelf == nullptr || zone.pier == nullptr || zone.cashierRoom == nullptr)
    return bench::Fail(state, "the zone did not build");
  const int staff = static_cast<int>(platform::FindObjectsOfType<Tamberlin::Staff::StaffController>().size());
  if (staff != 20) return bench::Fail(state, "not 20 staff: " + std::to_string(staff));
  int animals = 0;
  for (ZooSite* site : platform::FindObjectsOfType<ZooSite>()) animals += site->AnimalCount();
  if (animals != 30) return bench::Fail(state, "not 30 animals: " + std::to_string(animals));

  // Every visitor at its rail, many rounds of hunger, feeding, poo and
  // sweeping, and a few thieves behind us.
  int frame = 0;
  for (; frame < 60 * 90; ++frame) {
    zone.Chores(frame);
    zone.engine->Step();
  }

  int thieves = 0;
  int caught = 0;
  int escaped = 0;
  int spawnFrames = 0;
  int64_t spawnFrameAllocations = 0;
  platform::Ref<Tamberlin::ThiefController> thief;
  bool counted = false;
  int sweepsBefore = 0;
  for (auto* member : zone.cashierRoom->StaffControllers()) {
    if (auto* cashier = dynamic_cast<Tamberlin::Staff::Cashier::CashierStaffController*>(member))
      sweepsBefore += cashier->SweepCount();
  }
  const int moneyBefore = zone.hub->Data().Money();
  const int64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    const int64_t frameStart = bench::AllocationCount();
    zone.Chores(frame++);
    zone.engine->Step();
    Tamberlin::ThiefController* current = thief.Get();
    if (current == nullptr && thieves > 0 && !counted) {
      // Gone without a catch: it got away.
      ++escaped;
      counted = true;
    }
    if (current == nullptr) {
      platform::GameObject* active = zone.hub->CurrentActiveThief();
      current = active != nullptr ? active->GetComponent<Tamberlin::ThiefController>() : nullptr;
      if (current != nullptr) {
        // A thief was made in this frame.
        thief = current;
        counted = false;
        ++thieves;
        ++spawnFrames;
        spawnFrameAllocations += bench::AllocationCount() - frameStart;
      }
    }
    if (current != nullptr && !counted && current->CatchCount() > 0) {
      counted = true;
      ++caught;
    }
  }
  const int64_t allocations = bench::AllocationCount() - allocationsBefore;
  int sweeps = -sweepsBefore;
  for (auto* member : zone.cashierRoom->StaffControllers()) {
    if (auto* cashier = dynamic_cast<Tamberlin::Staff::Cashier::CashierStaffController*>(member))
      sweeps += cashier->SweepCount();
  }
  if (thieves == 0 || caught == 0) return bench::Fail(state, "no thief was made and caught while timed");
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["visitors"] = static_cast<double>(
      platform::FindObjectsOfType<Tamberlin::Visitor::VisitorController>().size());
  state.counters["animals"] = animals;
  state.counters["staff"] = staff;
  state.counters["thieves"] = thieves;
  state.counters["thieves_caught"] = caught;
  state.counters["thieves_escaped"] = escaped;
  state.counters["sweeps"] = sweeps;
  state.counters["money_earned"] = zone.hub->Data().Money() - moneyBefore;
  state.counters["fish_in_basket"] = zone.pier->ItemContainer()->Count();
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / iterations;
  state.counters["allocations_per_steady_frame"] =
      static_cast<double>(allocations - spawnFrameAllocations) / (iterations - spawnFrames);
  state.counters["allocations_per_thief_made"] =
      thieves > 0 ? static_cast<double>(spawnFrameAllocations) / thieves : 0.0;
}
BENCHMARK(BM_Frame_AllAgents)->Unit(benchmark::kMillisecond)->Iterations(3600);

}  // namespace
