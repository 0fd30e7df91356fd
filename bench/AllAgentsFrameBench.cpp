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
  AllAgentsZone() {
    platform::Log::SetThreshold(platform::Log::Level::Error);
    platform::ContentLibrary::SetRoot(QUENBY_BENCH_SOURCE_DIR "/data");
    folder = std::filesystem::temp_directory_path() / "quenby-bench-all-agents";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::Prefs::Install(std::make_unique<platform::Prefs>(folder.string()));
    GameManager::SetEnableAds(false);
    engine = std::make_unique<platform::Engine>();
    platform::Random::InitState(7);
    std::string error;
    config = GameplayConfig::Load(error);
    if (!config) return;
    // Those who stay watch for good, so the crowd stays 200 strong.
    config->Visitor.ZooSiteVisitDuration = 1e6f;
    for (auto& record : config->Visitor.visitorConfigs) record.ZooSiteVisitCountMinMax = {1, 1};
    config->VisitorSpawnRequiredProgressLevel = 1000;
    config->DeliveryTruckSpawnRequiredProgressLevel = 1000;
    // The hub's own schedule sends a thief every twelve seconds.
    config->ThiefSpawnRequiredProgressLevel = 0;
    config->ThiefSpawnDurationMinMax = {12.0f, 12.0f};
    // Hungry animals and poo often, so feeders and cleaners have work.
    for (auto& animal : config->Animal.animalConfigs) {
      animal.StaminaDuration = 4.0f;
      animal.PooReleaseDurationMinMax = {3.0f, 5.0f};
    }
    // Cashiers sweep every five seconds, so the pile mostly holds money for a thief.
    for (const auto& record : config->Staff.staffConfigs) {
      if (auto* cashier = dynamic_cast<CashierStaffConfig*>(record.get())) cashier->CollectionMoneyInterval = 5.0f;
    }

    GameObject& hubObject = GameObject::Create("Hub");
    hubObject.SetActive(false);
    hub = &hubObject.AddComponent<GameplayManager>();
    hub->config = config;
    hub->sceneID = 2;  // the coast has every kind of staff
    hub->agentIdlePoints = {{-4, 0, -18}, {4, 0, -18}, {-4, 0, -22}, {4, 0, -22}};
    // Money thieves only: an animal thief's crate and the animal given back
    // are new objects by design.
    hub->moneyThiefPrefab = platform::Prefab::Load("agents/MoneyThief");
    hub->thiefEscapePointsByType.resize(2);
    hub->thiefEscapePointsByType[static_cast<size_t>(ThiefType::Money)].EscapePoints = {{-20, 0, -120}, {20, 0, -120}};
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
    for (int id : AllAgentsEnclosureIDs) {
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
    place("sites/Checkout", {-4, 0, -28});
    const FishingSiteConfig pierConfig;
    auto pierRecord = hub->Data().LoadFishingSiteStateData(UniqueGuidRef{SmallGuid(3800), {}}, pierConfig);
    if (pierRecord) pierRecord->SiteUnlockState = {true, 0};
    if (GameObject* made = place("sites/FishingPier", {20, 0, -28})) {
      pier = made->GetComponent<FishingSite>();
      if (pier != nullptr) pier->identifier = UniqueGuidRef{SmallGuid(3800), {}};
    }
    post = &GameObject::Create("Post").transform();
    post->SetPosition({-2, 0, -26});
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
        if (type == StaffType::Cashier) site->staffIdleStopPoint = post;
      }
      return site;
    };
    // 7 + 7 + 3 + 1 + 2 = 20 staff.
    room("sites/StaffRoomFeed", StaffType::Feed, 3600, 7, {-9, 0, -16});
    room("sites/StaffRoomCleanPoo", StaffType::CleanPoo, 3601, 7, {-15, 0, -16});
    cashierRoom = room("sites/StaffRoomCashier", StaffType::Cashier, 3603, 3, {-10, 0, -32});
    room("sites/StaffRoomFisher", StaffType::Fisher, 3604, 1, {14, 0, -34});
    room("sites/StaffRoomSecurity", StaffType::Security, 3602, 2, {4, 0, -34});
    holder.SetActive(true);
    surface = &GameObject::Create("Surface").AddComponent<platform::NavMeshSurface>();
    surface->BuildNavMesh();
    engine->Step();

    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(-25.0f, 25.0f);
    std::uniform_real_distribution<float> z(-70.0f, -40.0f);
    for (int i = 0; i < 200; ++i) {
      const VisitorConfig* record = config->Visitor.GetRandomWeightedItem();
      GameObject* visitor = record != nullptr ? platform::Instantiate(record->ObjectPrefab) : nullptr;
      if (visitor == nullptr) continue;
      const Vector3 at(x(rng), 0.0f, z(rng));
      visitor->transform().SetPosition(at);
      if (auto* agent = visitor->GetComponent<platform::NavMeshAgent>()) agent->Warp(at);
    }
  }
  ~AllAgentsZone() {
    engine.reset();
    platform::Prefs::Install(nullptr);
    std::filesystem::remove_all(folder);
  }

  // What the zone does besides its agents every two seconds: a delivery and
  // the visitors' payments.
  void Chores(int frame) {
    if (frame % 120 != 0) return;
    if (shelf != nullptr) shelf->FillStorage();
    if (ICheckoutSite* checkout = hub->CheckoutSite()) checkout->AddMoney(20);
  }

  std::filesystem::path folder;
  std::unique_ptr<platform::Engine> engine;
  std::shared_ptr<GameplayConfig> config;
  GameplayManager* hub = nullptr;
  StorageSite* shelf = nullptr;
  FishingSite* pier = nullptr;
  StaffSite* cashierRoom = nullptr;
  platform::Transform* post = nullptr;
  platform::NavMeshSurface* surface = nullptr;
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
