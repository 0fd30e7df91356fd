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
  explicit CashierFisherBenchZone(int cashiers) {
    platform::Log::SetThreshold(platform::Log::Level::Error);
    platform::ContentLibrary::SetRoot(QUENBY_BENCH_SOURCE_DIR "/data");
    folder = std::filesystem::temp_directory_path() / "quenby-bench-cashier";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::Prefs::Install(std::make_unique<platform::Prefs>(folder.string()));
    GameManager::SetEnableAds(false);
    engine = std::make_unique<platform::Engine>();
    platform::Random::InitState(7);
    std::string error;
    config = GameplayConfig::Load(error);
    if (!config) return;
    config->VisitorSpawnRequiredProgressLevel = 1000;
    config->DeliveryTruckSpawnRequiredProgressLevel = 1000;
    config->ThiefSpawnRequiredProgressLevel = 1000;
    // Sweeps come often, so the timed frames hold many of them.
    for (const auto& record : config->Staff.staffConfigs) {
      if (auto* cashier = dynamic_cast<CashierStaffConfig*>(record.get())) cashier->CollectionMoneyInterval = 1.0f;
    }

    GameObject& hubObject = GameObject::Create("Hub");
    hubObject.SetActive(false);
    hub = &hubObject.AddComponent<GameplayManager>();
    hub->config = config;
    hub->sceneID = 2;  // the coast has both cashiers and fishers
    hubObject.SetActive(true);
    GameObject& gate = GameObject::Create("Gate");
    gate.transform().SetPosition({0, 0, -30});
    hub->gatePoint = &gate.transform();

    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetPosition({0, -0.1f, 0});
    ground.AddComponent<platform::NavMeshSource>().SetSize({40.0f, 0.2f, 60.0f});

    GameObject& holder = GameObject::Create("Sites");
    holder.SetActive(false);
    const auto place = [&](const char* prefab, const Vector3& at) -> GameObject* {
      GameObject* made = platform::Instantiate(platform::Prefab::Load(prefab), &holder.transform());
      if (made != nullptr) made->transform().SetPosition(at);
      return made;
    };
    place("sites/Checkout", {-4, 0, -10});
    const FishingSiteConfig pierConfig;
    auto pierRecord = hub->Data().LoadFishingSiteStateData(UniqueGuidRef{SmallGuid(3800), {}}, pierConfig);
    if (pierRecord) pierRecord->SiteUnlockState = {true, 0};
    if (GameObject* made = place("sites/FishingPier", {8, 0, -10})) {
      pier = made->GetComponent<FishingSite>();
      if (pier != nullptr) pier->identifier = UniqueGuidRef{SmallGuid(3800), {}};
    }
    post = &GameObject::Create("Post").transform();
    post->SetPosition({-2, 0, -8});
    const auto room = [&](const char* prefab, StaffType type, int id, int count, const Vector3& at) -> StaffSite* {
      const UniqueGuidRef guid{SmallGuid(id), {}};
      auto record = hub->Data().LoadStaffSiteStateData(type, guid);
      if (!record.state) return nullptr;
      record.state->SiteUnlockState = {true, 0};
      record.state->StaffCount = count;
      GameObject* made = place(prefab, at);
      auto* site = made != nullptr ? made->GetComponent<StaffSite>() : nullptr;
      if (site != nullptr) {
        site->identifier = guid;
        site->staffIdleStopPoint = post;
      }
      return site;
    };
    cashierRoom = room("sites/StaffRoomCashier", StaffType::Cashier, 3603, cashiers, {-6, 0, 6});
    room("sites/StaffRoomFisher", StaffType::Fisher, 3604, 1, {6, 0, 6});
    holder.SetActive(true);
    surface = &GameObject::Create("Surface").AddComponent<platform::NavMeshSurface>();
    surface->BuildNavMesh();
    engine->Step();
  }
  ~CashierFisherBenchZone() {
    engine.reset();
    platform::Prefs::Install(nullptr);
    std::filesystem::remove_all(folder);
  }

  std::filesystem::path folder;
  std::unique_ptr<platform::Engine> engine;
  std::shared_ptr<GameplayConfig> config;
  GameplayManager* hub = nullptr;
  FishingSite* pier = nullptr;
  StaffSite* cashierRoom = nullptr;
  platform::Transform* post = nullptr;
  platform::NavMeshSurface* surface = nullptr;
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
