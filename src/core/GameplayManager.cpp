/*
 * Brings a zone's hub to life, runs its start sequence and writes its record out at the end.
 * Create does what other objects depend on: it checks the configuration, loads or begins the
 * record and binds the two; Start then arms the subscriptions that watch that record. Progress
 * flows from the record's observable through one-shot First filters into the gate flags and the
 * next-zone properties. Sites sit in one general list and again in lists by interface, so
 * registering and unregistering must stay in step.
 */
#include "core/GameplayManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/AudioAssistant.h"
#include "core/GameManager.h"
#include "core/IFishingTaskSite.h"
#include "core/IItemSource.h"
#include "core/IPanelHost.h"
#include "core/IPlayer.h"
#include "core/IRegisteredSite.h"
#include "core/ITrashBinSite.h"
#include "core/IZooSite.h"
#include "data/Database.h"
#include "data/ItemCatalog.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/input/Joystick.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "util/VLDebug.h"

using Tamberlin::Data::Database;
using Tamberlin::Data::GameplayData;

void ThiefEscapePointEntry::Describe(platform::Fields<ThiefEscapePointEntry>& f) {
  f.Add("EscapePoints", &ThiefEscapePointEntry::EscapePoints);
}

void GameplayManager::Describe(platform::Fields<GameplayManager>& f) {
  f.Add("config", &GameplayManager::config)
      .Add("sceneID", &GameplayManager::sceneID)
      .Add("navMeshSurface", &GameplayManager::navMeshSurface)
      .Add("uiCamera", &GameplayManager::uiCamera)
      .Add("gatePoint", &GameplayManager::gatePoint)
      .Add("deliveryTruckConfig", &GameplayManager::deliveryTruckConfig)
      .Add("deliveryTruckPrefab", &GameplayManager::deliveryTruckPrefab)
      .Add("moneyThiefPrefab", &GameplayManager::moneyThiefPrefab)
      .Add("animalThiefPrefab", &GameplayManager::animalThiefPrefab)
      .Add("thiefEscapePointsByType", &GameplayManager::thiefEscapePointsByType)
      .Add("agentIdlePoints", &GameplayManager::agentIdlePoints)
      .Add("joyStickCanvas", &GameplayManager::joyStickCanvas)
      .Add("simpleJoystick", &GameplayManager::simpleJoystick)
      .Add("mapCameraController", &GameplayManager::mapCameraController)
      .Add("guideManager", &GameplayManager::guideManager)
      .Add("tutorialManager", &GameplayManager::tutorialManager);
}

GameplayManager::GameplayManager() = default;
GameplayManager::~GameplayManager() = default;

// The cached hub wins; otherwise the one found is created on the spot, so a caller that runs
// before Awake still gets a hub with its record loaded. Null comes back when the scene has no
// usable hub.
GameplayManager* GameplayManager::Instance() {
  if (GameplayManager* hub = instance.Get()) return hub;
  // A scene still being built has its objects inactive: look there too.
  GameplayManager* found = platform::FindObjectOfType<GameplayManager>(true);
  // Create returns at once on a hub that was already created, so without this test a caller could
  // be handed one whose record is about to be disposed.
  if (found != nullptr && !found->IsDestroying()) {
    found->Create();
    return found;
  }
  return nullptr;
}

// Does nothing more when an earlier Instance() call has already created the hub.
void GameplayManager::Awake() { Create(); }

void GameplayManager::RegisterPlayer(IPlayer& registered) { player = registered; }

IPlayer* GameplayManager::Player() const { return player.Get(); }

// The type picks the list, and the cast then confirms the interface: a food site that is no
// IItemSource stays in activeSites alone. Nothing filters duplicates, so register a site once per
// opening.
void GameplayManager::RegisterSite(IRegisteredSite& site, bool atRuntime) {
  activeSites.emplace_back(site);
  switch (site.SiteType()) {
    case SiteType::FoodProduction:
    case SiteType::FoodStorage:
    case SiteType::FoodTransform:
      if (auto* source = dynamic_cast<IItemSource*>(&site)) RegisterFoodSource(*source);
      break;
    case SiteType::TrashBin:
      if (auto* bin = dynamic_cast<ITrashBinSite*>(&site)) trashBinSites.emplace_back(bin);
      break;
    case SiteType::Staff:
      // UnregisterSite does not clear this, so it tells that a staff site has opened, not that one
      // is still there.
      HasStaff = true;
      break;
    case SiteType::UnlockableWrapper:
      break;
    case SiteType::Zoo:
      if (auto* zoo = dynamic_cast<IZooSite*>(&site)) RegisterZooSite(*zoo);
      break;
    case SiteType::Checkout:
      RegisterCheckoutSite(site);
      break;
    case SiteType::Fishing:
      RegisterFishingSite(site);
      break;
  }
  // Sites that are open from the start pass false and share the single build in Start, which
  // spares one rebuild per site.
  if (atRuntime) UpdateNavMesh();
}

void GameplayManager::UnregisterSite(IRegisteredSite& site) {
  // The site's other faces are the same object under other interfaces.
  const auto* object = dynamic_cast<const platform::Object*>(&site);
  // Compares whole objects, since pointers to two interfaces of one object can hold different
  // addresses. Entries whose target is gone are dropped in the same pass.
  const auto drop = [object](auto& list) {
    std::erase_if(list, [object](const auto& ref) {
      const auto* entry = ref.Get();
      return entry == nullptr || dynamic_cast<const platform::Object*>(entry) == object;
    });
  };
  drop(activeSites);
  drop(itemSources);
  drop(trashBinSites);
  drop(zooSites);
  drop(fishingSites);
}

void GameplayManager::Create() {
  if (created) return;
  // Flag and instance are set before the work below, so an Instance() call made during creation
  // returns this hub instead of starting over.
  created = true;
  instance = this;

  // After this block config is never null; the later steps dereference it unchecked.
  if (!config) {
    platform::Log::Error("the zone hub of '" + gameObject().Name() + "' has no configuration; using defaults");
    config = std::make_shared<GameplayConfig>();
  }
  const double now = platform::Time::unscaledTimeAsDouble();
  // One clock per configured zone, all starting at the same moment: three zones give three equal
  // stamps.
  zoneStartIdleTimestamps.assign(config->ZoneConfigs.size(), now);
  std::string error;
  if (!config->Initialize(error)) {
    // Played on, a broken configuration would open gates and migrate the save wrongly: keep the save as it is.
    platform::Log::Error("the gameplay configuration is broken (" + error + "); nothing of this run will be saved");
    // Creation carries on and the zone can be played; only SaveData stops writing, which covers
    // the save action and the grant below too.
    saveRefused = true;
  }
  // Labels and sites look up item icons and templates there.
  ItemCatalog::Use(std::shared_ptr<const ItemConfigGroup>(config, &config->Item));

  data = LoadData();
  if (data) {
    // For the log line only: idle times of 12.34 and 0 join as "12.3 s / 0.0 s", and a zone mask
    // of 5 prints as 0b101.
    std::string idle;
    for (float seconds : data->zoneIdleTimes) idle += (idle.empty() ? "" : " / ") + fmt::format("{:.1f} s", seconds);
    platform::Log::Info(fmt::format(
        "GameplayData: read the stored record (money {}, progress {}, zones unlocked {:#b}, visited {:#b}, idle {})",
        data->Money(), data->UnlockProgressLevel, data->zoneUnlockStateBitSet.Value(),
        data->zoneVisitedStateBitSet.Value(), idle.empty() ? std::string("none") : idle));
  } else {
    data = std::make_unique<GameplayData>();
    platform::Log::Info("GameplayData: none stored, a new game begins");
  }
  // Zone and save action are in place before Initialize, so whatever it triggers can rely on both.
  // The action captures this hub, which owns the record and disposes it in OnDestroy.
  data->SetCurrentZone(sceneID);
  data->SetSaveAction([this] { SaveData(); });
  data->Initialize(config);
  // The pending amount is static, so it must be zeroed once paid: a grant of 500 adds 500 in the
  // first zone and nothing in the next. Saving at once keeps the grant even if no later save
  // happens.
  if (pendingMoneyGrant > 0) {
    data->AddMoney(pendingMoneyGrant);
    platform::Log::Info(fmt::format("developer grant: {} money added (now {})", pendingMoneyGrant, data->Money()));
    pendingMoneyGrant = 0;
    SaveData();
  }

  if (platform::Camera* camera = platform::Camera::main()) cameraRotation = camera->transform().rotation();
  // Without a session the scene's own number decides: sceneID 1 becomes Herbivore.
  GameManager* session = GameManager::DirectInstance();
  currentGameplayScene = session != nullptr ? static_cast<GameplayScene>(session->data.User.CurrentGameplaySceneIndex)
                                            : static_cast<GameplayScene>(sceneID);

  if (IPanelHost* panels = IPanelHost::Current()) {
    panels->ShowPlayScreen();
    panels->ShowNotificationOverlay();
  }
  SubscribeAdverts();
}

void GameplayManager::Start() {
  UpdateNavMesh();
  // A gate that opens during this call is announced before the later steps can subscribe, and
  // gateOpened does not replay, so those steps must also ask IsProgressGateOpen.
  ArmProgressGates();
  StartVisitorAndTruckSchedules();
  StartThiefSchedule();
  StartTutorial();
  data->MarkZoneAsVisited(sceneID);
  TrackNextZoneUnlockConditionIfNeeded();
  nextZoneUnlockedState.Subscribe([this] { CheckNextZoneVisitedState(); }).AddTo(*this);
  ArmRewardPopups();
  if (AudioAssistant* audio = AudioAssistant::DirectInstance()) audio->PlayRandomMusic();
  StartAdverts();
}

void GameplayManager::ArmProgressGates() {
  GameplayData& d = *data;
  // Uses "at least", so a jump over the level still counts: with a gate at 5, going from 4 to 7
  // opens it. First ends the subscription after that one match.
  const auto whenReached = [this, &d](int level, ProgressGate gate) {
    d.UnlockProgressObservable()
        .First([level](int progress) { return progress >= level; })
        .Subscribe([this, gate] { OpenGate(gate); })
        .AddTo(*this);
  };
  whenReached(config->DeliveryTruckSpawnRequiredProgressLevel, ProgressGate::DeliveryTruck);
  whenReached(config->ThiefSpawnRequiredProgressLevel, ProgressGate::Thief);
  whenReached(config->Buff.BuffSpawnProgressLevel, ProgressGate::Buff);
  whenReached(config->VisitorSpawnRequiredProgressLevel, ProgressGate::Visitor);
  // The rating prompt waits for that exact level: a save already past it, or
  // a jump over it, never asks.
  const int ratingLevel = config->PopupRatingFirstTimeShowRequiredProgressLevel;
  // The strict comparison also leaves out a record standing exactly at the level: with level 10, a
  // save at 9 subscribes and a save at 10 does not.
  if (d.UnlockProgressLevel < ratingLevel) {
    d.UnlockProgressObservable()
        .First([ratingLevel](int progress) { return progress == ratingLevel; })
        .Subscribe([this] { OpenGate(ProgressGate::Rating); })
        .AddTo(*this);
  }
}

// The flag is set before the announcement, so a subscriber that queries the gate sees it open, and
// a repeated call from inside a subscriber ends at the check.
void GameplayManager::OpenGate(ProgressGate gate) {
  const auto index = static_cast<size_t>(gate);
  if (openGates[index]) return;
  openGates[index] = true;
  gateOpened.OnNext(gate);
}

// With three configured zones, sceneID 1 gives 2 and sceneID 2 gives -1.
int GameplayManager::NextZoneIndex() const {
  const int next = sceneID + 1;
  return next < static_cast<int>(config->ZoneConfigs.size()) ? next : -1;
}

void GameplayManager::TrackNextZoneUnlockConditionIfNeeded() {
  const int next = NextZoneIndex();
  if (next < 0) return;
  // An unlocked zone no longer waits for progress, so the progress property completes without
  // being set to true; read the unlocked state for this case.
  if (data->IsZoneUnlocked(next)) {
    nextZoneUnlockedState.SetValue(true);
    nextZoneProgressUnlockedState.OnCompleted();
    return;
  }
  // The required level is looked up by the zone's configured ID, not by its index in ZoneConfigs.
  const int id = config->ZoneConfigs[static_cast<size_t>(next)].ID.Value.Value();
  const int required = config->ProgressUnlockConfig.GetProgressUnlockInfo(id).RequiredProgressLevel;
  // Reaching the level only publishes that progress suffices; the zone itself is not unlocked
  // here.
  data->UnlockProgressObservable()
      .First([required](int progress) { return progress >= required; })
      .Subscribe([this] { nextZoneProgressUnlockedState.SetValue(true); })
      .AddTo(*this);
}

// The range test comes first so that -1 never reaches the record. The result is true only between
// unlocking the next zone and first visiting it.
void GameplayManager::CheckNextZoneVisitedState() {
  const int next = NextZoneIndex();
  nextZoneUnlockedButNotVisitedState.SetValue(next >= 0 && data->IsZoneUnlocked(next) && !data->IsZoneVisited(next));
}

std::unique_ptr<GameplayData> GameplayManager::LoadData() { return Database::LoadGameplayData(); }

// A hub that was never created has no record, so the call then writes nothing.
void GameplayManager::SaveData() {
  if (data && !saveRefused) Database::SaveGameplayData(*data);
}

void GameplayManager::UpdateNavMesh() {
  platform::NavMeshSurface* surface = navMeshSurface.Get();
  if (surface == nullptr) return;
  // Counts attempts, so a build that fails is included, while a call without a surface is not.
  ++navMeshBuilds;
  if (!surface->BuildNavMesh()) VLDebug::LogWarning("the zone has no walkable ground");
}

void GameplayManager::OnApplicationQuit() {
  // The session is already gone on quit, so the clocks are banked here rather
  // than on destruction; otherwise the idle time of the last stay is lost.
  BankRunningIdleTime();
  SaveData();
}

void GameplayManager::OnDestroy() {
  // Without creation there is no record to save or dispose, and config may be null.
  if (!created) return;
  ReturnActiveThiefLoot();
  // On quit OnApplicationQuit has done the banking already; without a session the clocks are not
  // banked at all.
  if (GameManager::DirectInstance() != nullptr && !GameManager::ApplicationIsQuitting()) BankRunningIdleTime();
  // The save must follow the returned loot and banked time, to include them, and precede Dispose,
  // which ends the record.
  SaveData();
  data->Dispose();
  nextZoneUnlockedState.OnCompleted();
  nextZoneUnlockedButNotVisitedState.OnCompleted();
  nextZoneProgressUnlockedState.OnCompleted();
  platform::Tweens::Kill(*this);
  UnsubscribeAdverts();
  ItemCatalog::Forget(&config->Item);
  // Another hub may have become the instance by now, and its reference must survive this one's
  // end.
  if (instance == this) instance.Reset();
}
