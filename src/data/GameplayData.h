#pragma once

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "data/AgentStateData.h"
#include "data/BuffType.h"
#include "data/GameplayConfig.h"
#include "data/IdFields.h"
#include "data/PurchaseInfo.h"
#include "data/SiteStateData.h"
#include "platform/data/Fields.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "util/BitSet32.h"

namespace Tamberlin::Data {

// A configuration record with the state record of the same entity.
template <class Config, class State>
struct ConfigAndState {
  const Config* config = nullptr;
  std::shared_ptr<State> state;
};

// The progress of the whole game across its zones: money, unlock progress,
// every site's, the player's and the staff's state records, zone unlock and
// visit state, idle clocks, tutorial flags and the gift timer. Stored whole
// under "GameplayData" (see Database). Changes of money and progress go
// through the operations here so their observers hear them.
class GameplayData {
 public:
  static constexpr int DataSchemaVersion = 1;
  static constexpr int StaffGroupCount = 3;

  GameplayData();
  ~GameplayData();
  GameplayData(const GameplayData&) = delete;
  GameplayData& operator=(const GameplayData&) = delete;

  // Stored members, in the order of the stored text.
  int version = 0;  // stored as "_version"
  std::map<int, std::shared_ptr<ZooSiteStateData>> zooSiteDataLookup;
  std::map<int, std::shared_ptr<StaffSiteStateData>> staffSiteDataLookup;
  std::map<int, std::shared_ptr<StorageSiteStateData>> storageSiteDataLookup;
  std::map<int, std::shared_ptr<ProductionSiteStateData>> productionSiteDataLookup;
  std::map<int, std::shared_ptr<TransformationSiteStateData>> transformationSiteDataLookup;
  std::map<int, std::shared_ptr<FishingSiteStateData>> fishingSiteDataLookup;
  std::map<int, std::shared_ptr<UnlockableWrapperSiteStateData>> unlockableWrapperSiteDataLookup;
  std::shared_ptr<PlayerStateData> playerData;                      // created by Initialize
  std::vector<std::shared_ptr<StaffStateData>> staffGroupDataList;  // index = zone number
  BitSet32 zoneUnlockStateBitSet;
  BitSet32 zoneVisitedStateBitSet;
  std::vector<float> zoneIdleTimes;  // stored idle seconds per zone; sized by Initialize
  int UnlockProgressLevel = 0;
  bool TutorialFinished = false;
  int GiftCountdownTimer = 0;  // seconds left until the gift can be claimed
  int GiftClaimedCount = 0;
  bool BuffFreeOfferUsed = false;
  bool HandTutorialShowed = false;

  // Not stored.
  std::shared_ptr<VisitorStateData> visitorData;
  bool GiftClaimed = false;  // the current gift was claimed and its reward is being paid

  // Life cycle. Initialize completes a new or loaded record: defaults for
  // what is missing, migrations of older schemas, the gift timer and the
  // player upgrade purchasability. Dispose ends every observable and timer.
  void Initialize(std::shared_ptr<const GameplayConfig> gameplayConfig);
  void Dispose();

  // The zone whose multiplier and staff records apply; the zone hub sets it.
  void SetCurrentZone(int zoneIndex) { currentZone = zoneIndex; }
  int CurrentZone() const { return currentZone; }
  // What saving means (the zone hub stores the record); operations that save call it.
  void SetSaveAction(std::function<void()> action) { saveAction = std::move(action); }

  // Money and progress. The balance changes only through these, so its
  // observers hear every change; it saturates at the 32-bit limits.
  int Money() const { return moneyAmount; }
  void AddMoney(int amount);
  // Refused, with the insufficient-money stream fired, when Money < amount.
  bool SubtractMoney(int amount);
  void NotifyInsufficientMoney();
  // Raises the level and saves; false (and no save) when it would not rise.
  bool UpdateUnlockProgress(int newProgressLevel);
  void FinishTutorial();
  void MarkJoystickTutorialShowed();
  void MarkBuffFreeOfferUsed() { BuffFreeOfferUsed = true; }

  // Gift.
  int GetBaseGiftRewardAmount() const;
  void ClaimGift();
  void ResetGift();
  void InitializeGiftTimer(bool resetTimer);

  // Zones.
  bool IsZoneUnlocked(int zone) const { return zoneUnlockStateBitSet.IsSet(zone); }
  void MarkZoneAsUnlocked(int zone) { zoneUnlockStateBitSet.SetBit(zone); }
  bool IsZoneVisited(int zone) const { return zoneVisitedStateBitSet.IsSet(zone); }
  void MarkZoneAsVisited(int zone) { zoneVisitedStateBitSet.SetBit(zone); }
  // The last zone of the unbroken run of unlocked zones from 0 (0 when zone 0 is locked).
  int GetHighestUnlockedZoneIndex() const;
  void AddToStoredZoneIdleTime(int zone, float seconds);
  float GetStoredZoneIdleTime(int zone) const;
  void ResetStoredZoneIdleTime(int zone);
  int GetZooSiteCount() const { return static_cast<int>(zooSiteDataLookup.size()); }

  // State records by site identifier, created with their defaults when
  // missing (unless said otherwise). The configuration is none for a site
  // without a record; callers must not use such a site.
  ConfigAndState<ZooSiteConfig, ZooSiteStateData> LoadZooSiteStateData(const UniqueGuidRef& zooSiteID,
                                                                       bool initializeIfNotExist = true);
  ConfigAndState<StaffSiteConfig, StaffSiteStateData> LoadStaffSiteStateData(StaffType staffType,
                                                                             const UniqueGuidRef& siteID);
  // Never creates.
  std::shared_ptr<StaffSiteStateData> LoadStaffSiteStateDataPure(const UniqueGuidRef& staffSiteID) const;
  ConfigAndState<StorageSiteConfig, StorageSiteStateData> LoadStorageSiteStateData(ItemType itemType,
                                                                                   const UniqueGuidRef& siteID);
  ConfigAndState<ProductionSiteConfig, ProductionSiteStateData> LoadProductionSiteStateData(
      ItemType itemType, const UniqueGuidRef& siteID);
  ConfigAndState<TransformationSiteConfig, TransformationSiteStateData> LoadTransformationSiteStateData(
      const UniqueGuidRef& siteID);
  std::shared_ptr<FishingSiteStateData> LoadFishingSiteStateData(const UniqueGuidRef& siteID,
                                                                 const FishingSiteConfig& config);
  ConfigAndState<UnlockableWrapperSiteConfig, UnlockableWrapperSiteStateData> LoadUnlockableWrapperSiteStateData(
      const UniqueGuidRef& siteID);
  ConfigAndState<PlayerConfig, PlayerStateData> LoadPlayerStateData();
  ConfigAndState<StaffConfig, StaffStateData> LoadStaffStateData(StaffType staffType, int staffGroupID);
  std::shared_ptr<StaffStateData> GetStaffStateForZone(int zoneIndex) const { return GetStaffStateData(zoneIndex); }
  std::shared_ptr<StaffStateData> GetStaffStateData(int staffGroupID) const;
  std::shared_ptr<VisitorStateData> GetVisitorStateData(VisitorType /*type*/) const { return visitorData; }
  void NotifyStaffStateDataChanged();
  void OnBuffApplied(BuffType type);
  void OnBuffRemoved(BuffType type);

  // Observables. Money, unlock progress, the gift countdown, gift availability
  // and the upgrade flag give their current value to each new subscriber.
  platform::rx::Observable<int> MoneyObservable() const { return money.Observe(); }
  platform::rx::Observable<platform::rx::Unit> InsufficientMoneyObservable() const {
    return insufficientMoney.Observe();
  }
  platform::rx::Observable<int> UnlockProgressObservable() const { return unlockProgress.Observe(); }
  // Every second of the gift countdown; completes when it is over.
  platform::rx::Observable<int> GiftCountdownTimerObservable() const;
  // Fires whenever a new gift countdown starts.
  platform::rx::Observable<platform::rx::Unit> GiftAvailableObservable() const { return giftAvailable.Observe(); }
  // Whether a player upgrade can be bought now; completes once both are at their maximum.
  platform::rx::Observable<bool> PlayerUpgradePurchasableStateObservable() const {
    return playerUpgradePurchasable.Observe();
  }

  const GameplayConfig* config() const { return gameplayConfig.get(); }

  static void Describe(platform::Fields<GameplayData>& f);

  // Migrations, applied by Initialize.
  static std::vector<std::shared_ptr<StaffStateData>> MigrateStaffGroupDataIfNeeded(
      std::vector<std::shared_ptr<StaffStateData>> list);
  void MigrateZoneUnlockStateDataIfNeeded();
  void MigrateZoneIdleDataIfNeeded();

 private:
  void Save();
  void SetupPurchaseInfo();
  void EvaluatePlayerUpgrades();
  void OnGiftTick();

  std::shared_ptr<const GameplayConfig> gameplayConfig;
  int currentZone = 0;
  std::function<void()> saveAction;

  int moneyAmount = 0;  // stored as "Money"
  platform::rx::ReactiveProperty<int> money;
  platform::rx::Subject<platform::rx::Unit> insufficientMoney;
  platform::rx::ReactiveProperty<int> unlockProgress;
  std::unique_ptr<platform::rx::ReactiveProperty<int>> giftCountdown;
  platform::rx::Disposable giftTimer;
  StateChange giftAvailable;
  platform::rx::ReactiveProperty<bool> playerUpgradePurchasable{false};
  std::shared_ptr<Purchase::PurchaseInfoGroup> playerUpgradeGroup;
  platform::rx::CompositeDisposable subscriptions;
  bool disposed = false;
};

}  // namespace Tamberlin::Data
