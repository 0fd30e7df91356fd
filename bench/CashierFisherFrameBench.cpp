// One frame of a zone whose checkout is worked by cashiers and whose pier by a
// fisher, with a lent cashier on the clock: the real hub, checkout, pier,
// staff rooms and templates. Visitors' money is laid on the checkout every
// two seconds, so the cashiers keep sweeping; the laying is part of the frame
// it happens in, timed and counted like the rest.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "BenchSetup.h"
#include "BenchZone.h"

#include "agents/staff/StaffController.h"
#include "agents/staff/cashier/CashierStaffController.h"
#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "core/ICheckoutSite.h"
#include "data/GameplayConfig.h"
#include "data/GameplayData.h"
#include "data/SiteConfig.h"
#include "data/SiteStateData.h"
#include "data/StaffConfig.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefab.h"
#include "platform/data/Prefs.h"
#include "platform/nav/NavMeshSource.h"
#include "platform/nav/NavMeshSurface.h"
#include "sites/FishingSite.h"
#include "sites/StaffSite.h"

namespace {

using platform::GameObject;
using platform::Vector3;

struct CashierFisherBenchZone {
  explicit CashierFisherBenchZone(int cashiers) : zone("quenby-bench-cashier") {
    if (!zone.config) return;
    zone.StopSchedules();
    // Sweeps come often, so the timed frames hold many of them.
    for (const auto& record : zone.config->Staff.staffConfigs) {
      if (auto* cashier = dynamic_cast<CashierStaffConfig*>(record.get())) cashier->CollectionMoneyInterval = 1.0f;
    }
    // The coast has both cashiers and fishers.
    hub = &zone.CreateHub([](GameplayManager& h) { h.sceneID = 2; });
    zone.SetGate({0, 0, -30});
    zone.Ground({0, -0.1f, 0}, {40.0f, 0.2f, 60.0f});

    zone.BeginSites();
    zone.Place("sites/Checkout", {-4, 0, -10});
    pier = zone.PlaceFishingPier(3800, {8, 0, -10});
    post = &GameObject::Create("Post").transform();
    post->SetPosition({-2, 0, -8});
    cashierRoom = zone.PlaceStaffRoom("sites/StaffRoomCashier", StaffType::Cashier, 3603, cashiers, {-6, 0, 6});
    StaffSite* fishers = zone.PlaceStaffRoom("sites/StaffRoomFisher", StaffType::Fisher, 3604, 1, {6, 0, 6});
    for (StaffSite* room : {cashierRoom, fishers}) {
      if (room != nullptr) room->staffIdleStopPoint = post;
    }
    zone.EndSites();
    zone.BuildNavMesh();
    engine = zone.engine.get();
  }

  bench::BenchZone zone;
  platform::Engine* engine = nullptr;
  GameplayManager* hub = nullptr;
  FishingSite* pier = nullptr;
  StaffSite* cashierRoom = nullptr;
  platform::Transform* post = nullptr;
};

// Arguments: permanent cashiers (a lent one works besides them); whether
// money is laid on the checkout (without it every sweep finds nothing).
void BM_Frame_CashiersSweepingAndAFisherAtThePier(benchmark::State& state) {
  const auto cashiers = static_cast<int>(state.range(0));
  const bool layMoney = state.range(1) != 0;
  CashierFisherBenchZone zone(cashiers);
  if (zone.hub == nullptr || zone.cashierRoom == nullptr || zone.pier == nullptr)
    return bench::Fail(state, "the zone did not build");
  ICheckoutSite* checkout = zone.hub->CheckoutSite();
  if (checkout == nullptr) return bench::Fail(state, "no checkout");
  // The lent cashier, hired for longer than the run.
  Tamberlin::Staff::StaffController* lent = zone.cashierRoom->GetTemporaryHiredStaff();
  if (lent == nullptr) return bench::Fail(state, "no lent cashier");
  lent->IsTemporaryHireSessionExpired = false;
  lent->TemporaryHireTimer = 1e6f;
  lent->DoIdle();
  // Everyone at the post, the fisher at the pier with a full basket waiting
  // to be fetched, and the first sweeps behind us.
  int frame = 0;
  for (int i = 0; i < 60 * 30; ++i) {
    if (layMoney && ++frame % 120 == 0) checkout->AddMoney(20);
    zone.engine->Step();
  }

  int sweepsBefore = 0;
  for (auto* member : zone.cashierRoom->StaffControllers()) {
    if (auto* cashier = dynamic_cast<Tamberlin::Staff::Cashier::CashierStaffController*>(member))
      sweepsBefore += cashier->SweepCount();
  }
  const int64_t allocationsBefore = bench::AllocationCount();
  const int moneyBefore = zone.hub->Data().Money();
  for (auto _ : state) {
    if (layMoney && ++frame % 120 == 0) checkout->AddMoney(20);
    zone.engine->Step();
  }
  const int64_t allocations = bench::AllocationCount() - allocationsBefore;
  int sweeps = 0;
  for (auto* member : zone.cashierRoom->StaffControllers()) {
    if (auto* cashier = dynamic_cast<Tamberlin::Staff::Cashier::CashierStaffController*>(member))
      sweeps += cashier->SweepCount();
  }
  state.counters["cashiers"] = cashiers + 1;
  state.counters["sweeps"] = sweeps - sweepsBefore;
  state.counters["money_swept"] = zone.hub->Data().Money() - moneyBefore;
  state.counters["fish_in_basket"] = zone.pier->ItemContainer()->Count();
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_Frame_CashiersSweepingAndAFisherAtThePier)
    ->Args({3, 1})
    ->Args({3, 0})
    ->Unit(benchmark::kMillisecond)->Iterations(3600);

}  // namespace
