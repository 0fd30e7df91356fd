/*
 * Builds and takes down a zone for the frame benchmarks. The tuning methods change the loaded
 * config in place, and CreateHub hands that same shared object to the hub. The methods for
 * enclosures, storage, staff rooms and piers open the site's state in the hub's data, then
 * instantiate its template under an inactive holder that EndSites activates, so they need both
 * CreateHub and BeginSites first. The destructor removes the engine, store and folder, while the
 * log threshold and content root stay as set.
 */
#include "BenchZone.h"

#include "data/AgentTypes.h"
#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "data/GameplayConfig.h"
#include "data/GameplayData.h"
#include "data/ItemType.h"
#include "data/SiteConfig.h"
#include "data/SiteStateData.h"
#include "data/VisitorConfigGroup.h"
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

namespace bench {

using platform::GameObject;
using platform::Vector3;

BenchZone::BenchZone(const char* folderName) {
  platform::Log::SetThreshold(platform::Log::Level::Error);
  platform::ContentLibrary::SetRoot(QUENBY_BENCH_SOURCE_DIR "/data");
  folder = std::filesystem::temp_directory_path() / folderName;
  // Clears what an interrupted run may have left, so that stored preferences start empty.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  platform::Prefs::Install(std::make_unique<platform::Prefs>(folder.string()));
  GameManager::SetEnableAds(false);
  engine = std::make_unique<platform::Engine>();
  platform::Random::InitState(7);
  // On failure this is null and `error` holds the reason. The tuning methods use `config`
  // unchecked, so callers test it first.
  config = GameplayConfig::Load(error);
}

BenchZone::~BenchZone() {
  // The engine ends while the preferences are still installed, and the folder goes last, after the
  // store that lives in it has been let go.
  engine.reset();
  platform::Prefs::Install(nullptr);
  std::filesystem::remove_all(folder);
}

// The schedules are held back by a required level of 1000, not switched off. With `thieves` true
// the thief's level is left as the caller or the configuration set it.
void BenchZone::StopSchedules(bool thieves) {
  config->VisitorSpawnRequiredProgressLevel = 1000;
  config->DeliveryTruckSpawnRequiredProgressLevel = 1000;
  if (!thieves) config->ThiefSpawnRequiredProgressLevel = 1000;
}

void BenchZone::KeepVisitorsSteady(bool thieves) {
  // A visit of 1e6 seconds would take 60 million frames at 60 a second, far beyond a benchmark
  // run. Equal bounds of {1, 1} below fix the number of visits at one.
  config->Visitor.ZooSiteVisitDuration = 1e6f;
  for (auto& record : config->Visitor.visitorConfigs) record.ZooSiteVisitCountMinMax = {1, 1};
  StopSchedules(thieves);
}

void BenchZone::BusyAnimals() {
  for (auto& animal : config->Animal.animalConfigs) {
    animal.StaminaDuration = 4.0f;
    animal.PooReleaseDurationMinMax = {3.0f, 5.0f};
  }
}

GameplayManager& BenchZone::CreateHub(const std::function<void(GameplayManager&)>& prepare) {
  GameObject& hubObject = GameObject::Create("Hub");
  // Kept inactive until the fields are filled: on an active object the hub could wake before it
  // has its config.
  hubObject.SetActive(false);
  hub = &hubObject.AddComponent<GameplayManager>();
  hub->config = config;
  if (prepare) prepare(*hub);
  hubObject.SetActive(true);
  return *hub;
}

// Needs the hub from CreateHub, which is already awake when its gate point is set here.
void BenchZone::SetGate(const Vector3& at) {
  GameObject& gate = GameObject::Create("Gate");
  gate.transform().SetPosition(at);
  hub->gatePoint = &gate.transform();
}

void BenchZone::Ground(const Vector3& centre, const Vector3& size) {
  GameObject& ground = GameObject::Create("Ground");
  ground.transform().SetPosition(centre);
  ground.AddComponent<platform::NavMeshSource>().SetSize(size);
}

void BenchZone::BeginSites() {
  holder = &GameObject::Create("Sites");
  // Everything placed under the inactive holder stays asleep, so a site can be given its position
  // and identifier first, and all of them wake together in EndSites.
  holder->SetActive(false);
}

void BenchZone::EndSites() { holder->SetActive(true); }

// The state is opened and filled before the template is made, and the site is tied to it by
// sharing the guid. Returns null when there is no state for the id or the template yields no
// ZooSite.
ZooSite* BenchZone::PlaceEnclosure(int id, const Vector3& at, int animals, int foodSlots, const char* prefab) {
  const UniqueGuidRef guid{SmallGuid(id), {}};
  auto record = hub->Data().LoadZooSiteStateData(guid, true);
  if (!record.state) return nullptr;
  record.state->SiteUnlockState = {true, 0};
  record.state->AnimalCount = animals;
  // Zero keeps the slot count that the state was loaded with.
  if (foodSlots > 0) record.state->FoodContainerSlotCount = foodSlots;
  GameObject* made = Place(prefab, at);
  auto* site = made != nullptr ? made->GetComponent<ZooSite>() : nullptr;
  if (site != nullptr) site->identifier = guid;
  return site;
}

int BenchZone::PlaceEnclosureRows(std::span<const int> ids, int animals, int foodSlots) {
  int index = 0;
  for (const int id : ids) {
    // Column is index % 4 and row is index / 4: index 5 gives column 1, row 1, so x = -18 + 12 =
    // -6 and z = -5 + 9 = 4. The index moves on only after a success, so an id that fails leaves
    // no gap and the next one takes its spot.
    const Vector3 at(-18.0f + 12.0f * static_cast<float>(index % 4), 0.0f,
                     -5.0f + 9.0f * static_cast<float>(index / 4));
    if (PlaceEnclosure(id, at, animals, foodSlots) != nullptr) ++index;
  }
  return index;
}

StorageSite* BenchZone::PlaceMeatStorage(int id, const Vector3& at) {
  auto record = hub->Data().LoadStorageSiteStateData(ItemType::RedMeat, UniqueGuidRef{SmallGuid(id), {}});
  if (record.state) record.state->SiteUnlockState = {true, 0};
  GameObject* made = Place("sites/MeatStorage", at);
  return made != nullptr ? made->GetComponent<StorageSite>() : nullptr;
}

GameObject* BenchZone::Place(const char* prefab, const Vector3& at) {
  // The holder is the parent, so calling this before BeginSites would dereference null.
  GameObject* made = platform::Instantiate(platform::Prefab::Load(prefab), &holder->transform());
  if (made != nullptr) made->transform().SetPosition(at);
  return made;
}

StaffSite* BenchZone::PlaceStaffRoom(const char* prefab, StaffType type, int id, int count, const Vector3& at) {
  const UniqueGuidRef guid{SmallGuid(id), {}};
  // Type and guid together select the state. The head count goes into that state, not into the
  // room object, so it is in place before the room wakes.
  auto record = hub->Data().LoadStaffSiteStateData(type, guid);
  if (!record.state) return nullptr;
  record.state->SiteUnlockState = {true, 0};
  record.state->StaffCount = count;
  GameObject* made = Place(prefab, at);
  auto* site = made != nullptr ? made->GetComponent<StaffSite>() : nullptr;
  if (site != nullptr) site->identifier = guid;
  return site;
}

FishingSite* BenchZone::PlaceFishingPier(int id, const Vector3& at) {
  const UniqueGuidRef guid{SmallGuid(id), {}};
  // A default-constructed config is passed here, not one taken from the loaded configuration.
  const FishingSiteConfig pierConfig;
  auto record = hub->Data().LoadFishingSiteStateData(guid, pierConfig);
  if (record) record->SiteUnlockState = {true, 0};
  GameObject* made = Place("sites/FishingPier", at);
  auto* pier = made != nullptr ? made->GetComponent<FishingSite>() : nullptr;
  if (pier != nullptr) pier->identifier = guid;
  return pier;
}

// Call this after Ground, whose NavMeshSource gives the mesh its walkable surface.
void BenchZone::BuildNavMesh() {
  surface = &GameObject::Create("Surface").AddComponent<platform::NavMeshSurface>();
  surface->BuildNavMesh();
  engine->Step();
}

int BenchZone::ScatterVisitors(int count, std::mt19937& rng, float minX, float maxX, float minZ, float maxZ) {
  std::uniform_real_distribution<float> x(minX, maxX);
  std::uniform_real_distribution<float> z(minZ, maxZ);
  int made = 0;
  for (int i = 0; i < count; ++i) {
    const VisitorConfig* record = config->Visitor.GetRandomWeightedItem();
    GameObject* visitor = record != nullptr ? platform::Instantiate(record->ObjectPrefab) : nullptr;
    // A visitor that cannot be made is passed over without a retry and draws no position, so the
    // returned count can be lower than `count`.
    if (visitor == nullptr) continue;
    const Vector3 at(x(rng), 0.0f, z(rng));
    visitor->transform().SetPosition(at);
    // The agent is warped as well as the transform, so that both agree on where the visitor
    // starts.
    if (auto* agent = visitor->GetComponent<platform::NavMeshAgent>()) agent->Warp(at);
    ++made;
  }
  return made;
}

}  // namespace bench
