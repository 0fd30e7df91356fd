#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "data/BuffType.h"
#include "data/GameplayConfig.h"
#include "data/GameplayData.h"
#include "data/ItemType.h"
#include "platform/core/InterfaceRef.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/data/Prefab.h"
#include "platform/routine/Routine.h"
#include "platform/data/EnumNames.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "util/VLBehaviour.h"

namespace platform {
class Camera;
class GameObject;
class Joystick;
class NavMeshSurface;
class Routine;
class Transform;
template <class T>
class Fields;
}  // namespace platform

class IItemSource;
class IPlayer;
class IRegisteredSite;
class ITrashBinSite;
// Of the subsystems still to come, each declaring its interface in core: the
// enclosures (IZooSite), the checkout (ICheckoutSite), the map markers
// (IMapMarkerEntity), the staff's work tasks, the buffs and the thieves' kinds.
class IZooSite;
class ICheckoutSite;
class IFishingTaskSite;
class ZooSiteInfo;
class IMapMarkerEntity;
class IMapCameraController;
class FeedTask;
class CleanPooTask;
class FishingTask;
struct BuffInfo;
enum class ThiefType : int32_t;

// Where thieves of one kind run off to.
struct ThiefEscapePointEntry {
  std::vector<platform::Vector3> EscapePoints;
  static void Describe(platform::Fields<ThiefEscapePointEntry>& f);
};

// The hub of one zone scene: owns the game's saved progress while the zone is
// loaded, holds the configuration, tracks the next zone and the idle clocks
// of every zone, and publishes the signals idle staff wait on. Every object of
// the zone reaches it through GameplayManager::Instance().
//
// It is the first object of its scene file, so its creation step runs before
// any site or agent reads the saved state.
class GameplayManager : public VLBehaviour {
 public:
  enum class GameplayScene : int32_t { None = -1, Carnivore = 0, Herbivore = 1, Marine = 2 };
  static constexpr platform::EnumEntry<GameplayScene> GameplaySceneNames[] = {
      {GameplayScene::None, "None"},
      {GameplayScene::Carnivore, "Carnivore"},
      {GameplayScene::Herbivore, "Herbivore"},
      {GameplayScene::Marine, "Marine"},
  };
  friend constexpr std::span<const platform::EnumEntry<GameplayScene>> EnumEntries(GameplayScene) {
    return GameplaySceneNames;
  }

  // The unlock-progress gates the hub arms when the zone starts; each opens
  // at most once per zone stay.
  enum class ProgressGate { DeliveryTruck, Thief, Buff, Visitor, Rating, Count };

  // Authored in the zone scene.
  std::shared_ptr<GameplayConfig> config;  // "Gameplay.json"
  int sceneID = 0;                         // this scene's zone number
  platform::Ref<platform::NavMeshSurface> navMeshSurface;
  platform::Ref<platform::Camera> uiCamera;
  platform::Ref<platform::Transform> gatePoint;  // where visitors appear
  // The truck's route (a DeliveryTruckConfig); no truck comes without one.
  platform::Ref<platform::GameObject> deliveryTruckConfig;
  platform::Prefab deliveryTruckPrefab;
  platform::Prefab moneyThiefPrefab;
  platform::Prefab animalThiefPrefab;
  std::vector<ThiefEscapePointEntry> thiefEscapePointsByType;
  std::vector<platform::Vector3> agentIdlePoints;
  platform::Ref<platform::GameObject> joyStickCanvas;
  platform::Ref<platform::Joystick> simpleJoystick;
  // The top-down camera of the zone map (an IMapCameraController on it).
  platform::Ref<platform::GameObject> mapCameraController;
  // The guide (focus camera and pointer) and the guided start, which only
  // the first zone has.
  platform::Ref<platform::GameObject> guideManager;
  platform::Ref<platform::GameObject> tutorialManager;

  static void Describe(platform::Fields<GameplayManager>& f);

  GameplayManager();
  ~GameplayManager() override;

  // --- Lookup, registries, persistence and lifecycle (GameplayManager.cpp) ---

  // The hub of the loaded zone; searched for when none has registered yet.
  static GameplayManager* Instance();

  int ZoneID() const { return sceneID; }
  Tamberlin::Data::GameplayData& Data() { return *data; }
  const GameplayConfig& Config() const { return *config; }
  const ZoneConfig* CurrentZoneConfig() const { return config->GetZoneConfig(sceneID); }
  GameplayScene CurrentGameplayScene() const { return currentGameplayScene; }
  const platform::Quaternion& CameraRotation() const { return cameraRotation; }

  // The zone's one player, set when it is created.
  void RegisterPlayer(IPlayer& player);
  IPlayer* Player() const;

  // Sites register once they are open; atRuntime: opened during play, so the
  // walkable area is rebuilt.
  void RegisterSite(IRegisteredSite& site, bool atRuntime);
  void UnregisterSite(IRegisteredSite& site);
  const std::vector<platform::InterfaceRef<IRegisteredSite>>& ActiveSites() const { return activeSites; }
  // The zone's checkout once it is open (the checkout's issue, GameplayManager.cpp).
  ICheckoutSite* CheckoutSite() const;

  // Map markers join while they exist; shown ones turn to the map camera
  // (GameplayManagerMap.cpp).
  void RegisterMapMarkerEntity(IMapMarkerEntity& marker);
  void UnregisterMapMapMarkerEntity(IMapMarkerEntity& marker);
  void ToggleMapMarkerEntitiesVisibility(bool visible);
  size_t MapMarkerEntityCount() const;
  // The zone's map camera; none when the scene has no map.
  IMapCameraController* MapCameraController() const;

  // Set while any popup is open; thieves wait for it to clear.
  bool IsPopupShowing = false;
  bool HasStaff = false;

  // A developer's gift (--grant-money): added to the saved money, and saved,
  // by the first hub that starts after it was set.
  static void GrantMoneyAtStart(int amount) { pendingMoneyGrant = amount; }

  // The stored gameplay record, or none on a first launch.
  static std::unique_ptr<Tamberlin::Data::GameplayData> LoadData();
  void SaveData();

  // Rebuilds the walkable area from the zone's current geometry.
  void UpdateNavMesh();
  int NavMeshBuildCount() const { return navMeshBuilds; }

  bool IsProgressGateOpen(ProgressGate gate) const { return openGates[static_cast<size_t>(gate)]; }
  // The gate that opened (no replay).
  platform::rx::Observable<ProgressGate> ProgressGateOpenedObservable() const { return gateOpened.Observe(); }

  // Next zone.
  const platform::rx::ReadOnlyReactiveProperty<bool>& NextZoneUnlockedState() const { return nextZoneUnlockedState; }
  const platform::rx::ReadOnlyReactiveProperty<bool>& NextZoneUnlockedButNotVisitedState() const {
    return nextZoneUnlockedButNotVisitedState;
  }
  const platform::rx::ReadOnlyReactiveProperty<bool>& NextZoneProgressUnlockedState() const {
    return nextZoneProgressUnlockedState;
  }

  // --- Zones and idle income (GameplayManagerZones.cpp) ---

  bool TryMoveToZone(GameplayScene gameplayScene, const std::function<void()>& successAction);
  void LoadZoneScene(GameplayScene gameplayScene);
  // Marks the zone unlocked (no save); unlocking the next zone publishes it.
  void DoUnlockZone(int zoneIndex);
  // Animals owned over the animal capacity of the zone's enclosures.
  float GetZoneProgressValue(int zoneIndex) const;
  float GetZoneIdleTime(int zoneIndex) const;
  void ResetZoneIdleTime(int zoneIndex);
  // Staff of this zone's open staff sites (the staff rooms' issue).
  int GetStaffCount() const;
  int GetStaffCount(int zoneIndex) const;
  int GetZooSiteCount(int zoneIndex) const;
  // The idle income collectable in a zone; false, with 0, when none is due:
  // the zone must be bought, idle long enough, staffed and have an open enclosure.
  bool CalculateIdleIncome(int zoneIndex, int& moneyValue) const;

  // --- Visitors and the delivery truck (GameplayManagerVisitors.cpp, their issues) ---

  platform::Routine VisitorSpawnScheduleCoroutine();
  platform::Routine DeliveryTruckScheduleCoroutine();
  void SpawnVisitor();
  // Up to `visitorCount` at once, as many as the open enclosures have room for.
  void TrySpawnGroupOfVisitors(int visitorCount);
  // At most one truck a frame: the guided start asking for one in the frame
  // the schedule sent its own would put two on one route.
  void TrySpawnDeliveryTruck();
  int DeliveryTrucksSent() const { return deliveryTrucksSent; }

  // --- Enclosures (GameplayManagerZoo.cpp) ---

  // Every open site, in registration order.
  const std::vector<platform::InterfaceRef<IRegisteredSite>>& AllSites() const { return activeSites; }
  // The open enclosures, in registration order.
  std::vector<IZooSite*> AllZooSites() const;
  // The scene has no checkout: said once, so a visitor leaving unpaid does not flood the log.
  void LogNoCheckoutOnce();
  // The next enclosure for a visitor: a random one that can be visited, among
  // those it has not seen; none when there is no such enclosure.
  IZooSite* GetRandomUnvisitedZooSite(const std::set<const IZooSite*>& visitedZooSites) const;
  // Free visit slots of every open enclosure together.
  int GetTotalAvailableVisitSlotCount() const;

  // --- Offline income, gift and rating popups (GameplayManagerRewards.cpp) ---

  // Offers the offline income once per app run (with its popup).
  void CheckOfflineIncome();
  // Not during a thief chase nor a camera focus.
  bool ShouldShowPopupGift() const;
  // Shows the rating popup once (with its popup).
  void CheckPopupRating();
  // The offline income on the first zone start of a run, and the rating
  // prompt when its gate opens.
  void ArmRewardPopups();
  // The offline income due now (0 when none): a share of the money held,
  // growing with the absence.
  int CalculateOfflineIncome() const;

  // --- Adverts and the joystick they interrupt (GameplayManagerAds.cpp) ---

  void ToggleJoystickInput(bool on);
  // False while the stick is locked: the keeper then takes no steering at all.
  bool IsJoystickInputOn() const;
  // Releases and resets the stick; runs after every full-screen advert.
  void ReleaseJoystick();
  // Creation: the stick is released after every full-screen advert; start:
  // the regular interstitials; destruction: the subscription goes.
  void SubscribeAdverts();
  void StartAdverts();
  void UnsubscribeAdverts();

  // --- Staff work tasks (GameplayManagerStaffTasks.cpp) ---

  // Food sources wake idle feed staff whenever their container gets something.
  void RegisterFoodSource(IItemSource& source);
  // A fishing pier is a food source too, and its empty basket calls fisher
  // staff (GameplayManagerFishing.cpp).
  void RegisterFishingSite(IRegisteredSite& site);
  // The live food sources in registration order.
  std::vector<IItemSource*> ItemSources() const;
  bool HasStorageSite() const;
  bool IsStorageSiteValid(const IItemSource& storageSite) const;
  // The trash bin whose agent stop point is nearest; the earlier one on a tie.
  ITrashBinSite* GetClosestTrashBinSite(const platform::Vector3& fromPosition) const;
  // Where idle staff wait: false when the zone has no idle point.
  bool GetRandomAgentIdlePoint(platform::Vector3& randomPoint) const;
  // The first non-empty source of each item type, in registration order.
  std::map<::ItemType, IItemSource*> FindNonEmptyItemSources() const;
  // The staff's issue holds these.
  std::shared_ptr<FeedTask> GetFeedTask();
  std::shared_ptr<CleanPooTask> GetCleanPooTask();
  std::shared_ptr<FishingTask> GetFishingTask();
  std::vector<IItemSource*> GetTruckFillableStorageSites() const;
  // The first registered non-empty source of one kind, or none
  // (GameplayManagerDispatch.cpp, with the three task queries above).
  IItemSource* FindNonEmptyItemSource(::ItemType itemType) const;
  // The feed ranking: more watchers, then more hungry animals, then the fuller source.
  static bool IsFeedTaskRankedBefore(const ZooSiteInfo& a, const ZooSiteInfo& b);
  // The staff speed-up buff starts or ends: every staff member switches speed table at once.
  void SetStaffSpeedupState(bool active);

  // Staff-needed signals.
  platform::rx::Observable<platform::rx::Unit> FeedStaffNeededObservable() const {
    return feedStaffNeededSubject.Observe();
  }
  platform::rx::Observable<platform::rx::Unit> CleanPooStaffNeededObservable() const {
    return cleanPooStaffNeededSubject.Observe();
  }
  platform::rx::Observable<platform::rx::Unit> SecurityStaffNeededObservable() const {
    return securityStaffNeededSubject.Observe();
  }
  platform::rx::Observable<platform::rx::Unit> FisherStaffNeededObservable() const {
    return fisherStaffNeededSubject.Observe();
  }

  // --- Thieves, the ATM and buffs (GameplayManagerThieves.cpp, their issues) ---

  platform::Routine ThiefSpawnScheduleCoroutine();
  // Refused in thief mode, under a popup, while a thief is about, or with
  // nothing to steal.
  bool TrySpawnThief();
  void OnThiefAppear();
  void OnThiefDestroyed();
  // An animal a thief held when its run ended other than by escaping goes
  // back into the enclosure's saved record (the zone is unloading); false
  // when the enclosure is unknown or full.
  bool TryRestoreStolenAnimal(int zooSiteID);
  // A returned animal that makes `animalCount` in its pen stands for that
  // place's offer: the level the offer raises is raised if it is open.
  void RaiseProgressForReturnedAnimal(int zooSiteID, int animalCount);
  // The thief in the zone, or none.
  platform::GameObject* CurrentActiveThief() const;
  platform::Vector3 GetRandomThiefEscapePoint(ThiefType thiefType) const;
  // The animal thief's target: none unless some enclosure can spare an animal.
  IZooSite* FindZooSiteForTheft() const;
  int CalculateATMMoneyAmount() const;
  void OnBuffStateChanged(const BuffInfo& buffInfo);
  void OnBuffApplied(BuffType type);
  void OnBuffRemoved(BuffType type);
  bool BuffPeakHourState = false;
  bool BuffXIncomeState = false;
  bool BuffStaffSpeedupState = false;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationQuit() override;

 private:
  // The creation step; runs once, from Awake or from an earlier Instance().
  void Create();
  void ArmProgressGates();
  void OpenGate(ProgressGate gate);
  void TrackNextZoneUnlockConditionIfNeeded();
  void CheckNextZoneVisitedState();
  int NextZoneIndex() const;  // -1 when this is the last zone
  // Adds each zone's running idle time to its stored time and restarts the clocks.
  void BankRunningIdleTime();
  // The checkout joins, and the visitor and truck schedules start with their gates (GameplayManagerVisitors.cpp).
  void RegisterCheckoutSite(IRegisteredSite& site);
  void StartVisitorAndTruckSchedules();
  // The thief schedule starts with its gate (GameplayManagerThieves.cpp).
  void StartThiefSchedule();
  // Before the last save: a thief still holding an animal gives it back.
  void ReturnActiveThiefLoot();
  // Starts the guided start, or removes it once it is over (GameplayManagerTutorial.cpp).
  void StartTutorial();
  // Joins an enclosure's feed and poo signals to the staff signals (GameplayManagerZoo.cpp).
  void RegisterZooSite(IZooSite& site);

  static inline platform::Ref<GameplayManager> instance;
  static inline int pendingMoneyGrant = 0;
  platform::InterfaceRef<IPlayer> player;
  std::vector<platform::InterfaceRef<IRegisteredSite>> activeSites;
  std::vector<platform::InterfaceRef<IItemSource>> itemSources;
  std::vector<platform::InterfaceRef<ITrashBinSite>> trashBinSites;
  std::vector<platform::InterfaceRef<IZooSite>> zooSites;
  std::vector<platform::InterfaceRef<IFishingTaskSite>> fishingSites;
  platform::InterfaceRef<ICheckoutSite> checkoutSite;
  std::vector<platform::InterfaceRef<IMapMarkerEntity>> mapMarkerEntities;
  platform::Ref<platform::GameObject> currentActiveThief;
  platform::RoutineHandle runningThiefSpawnScheduleCoroutine;
  bool loggedNoCheckout = false;
  int64_t lastTruckFrame = -1;
  int deliveryTrucksSent = 0;

  bool created = false;
  bool saveRefused = false;  // the configuration failed to initialise
  std::unique_ptr<Tamberlin::Data::GameplayData> data;
  GameplayScene currentGameplayScene = GameplayScene::None;
  platform::Quaternion cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<double> zoneStartIdleTimestamps;
  int navMeshBuilds = 0;
  std::array<bool, static_cast<size_t>(ProgressGate::Count)> openGates{};
  platform::rx::Subject<ProgressGate> gateOpened;

  platform::rx::ReactiveProperty<bool> nextZoneUnlockedState{false};
  platform::rx::ReactiveProperty<bool> nextZoneUnlockedButNotVisitedState{false};
  platform::rx::ReactiveProperty<bool> nextZoneProgressUnlockedState{false};
  platform::rx::Subject<platform::rx::Unit> feedStaffNeededSubject;
  platform::rx::Subject<platform::rx::Unit> cleanPooStaffNeededSubject;
  platform::rx::Subject<platform::rx::Unit> securityStaffNeededSubject;
  platform::rx::Subject<platform::rx::Unit> fisherStaffNeededSubject;
};
