/*
 * Holds a game's progress at run time and publishes its changes. After a record is read,
 * Initialize must run with a configuration: it fills in missing states, migrates older saves,
 * pushes stored values into the observables, starts the gift countdown and sets up the upgrade
 * checks. Money and progress exist twice, as a stored integer and as an observable, and changes
 * write the integer first. The site loaders look a state up by id and mostly create and store it
 * on first request, paired with its configuration. Dispose stops the timer and subscriptions, then
 * completes the streams.
 */
#include "data/GameplayData.h"

#include <algorithm>
#include <climits>

#include "data/UpgradeStateExtensions.h"
#include "util/MoneyUtils.h"
#include "util/VLDebug.h"

namespace Tamberlin::Data {
namespace {

// An upgrade table inside the configuration, kept alive by the configuration.
std::shared_ptr<const UpgradeConfig> TableOf(const std::shared_ptr<const GameplayConfig>& root,
                                             const UpgradeConfig& table) {
  // Aliasing constructor: the pointer shares ownership of root but points at table, so holding one
  // table keeps the whole configuration alive and nothing is copied.
  return std::shared_ptr<const UpgradeConfig>(root, &table);
}

// Callers calculate in 64 bits and narrow here, so 3,000,000,000 becomes 2,147,483,647 instead of
// wrapping.
int ClampToInt(int64_t value) { return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX)); }

}  // namespace

// The staff slots start as null pointers and are filled by Initialize. The two observables are
// seeded from the integers' defaults; reading a record changes only the integers, which is why
// Initialize publishes them again.
GameplayData::GameplayData()
    : staffGroupDataList(StaffGroupCount),
      visitorData(std::make_shared<VisitorStateData>()),
      money(moneyAmount),
      unlockProgress(UnlockProgressLevel) {}

// Dispose returns at once on a second call, so an owner may also have called it earlier.
GameplayData::~GameplayData() { Dispose(); }

// visitorData and GiftClaimed are not listed, so they are not stored: visitor values come from the
// configuration at each Initialize. Some keys differ from their members, such as "Money" for
// moneyAmount and "_version" for version.
void GameplayData::Describe(platform::Fields<GameplayData>& f) {
  f.Add("_version", &GameplayData::version)
      .Add("zooSiteDataLookup", &GameplayData::zooSiteDataLookup)
      .Add("staffSiteDataLookup", &GameplayData::staffSiteDataLookup)
      .Add("storageSiteDataLookup", &GameplayData::storageSiteDataLookup)
      .Add("productionSiteDataLookup", &GameplayData::productionSiteDataLookup)
      .Add("transformationSiteDataLookup", &GameplayData::transformationSiteDataLookup)
      .Add("fishingSiteDataLookup", &GameplayData::fishingSiteDataLookup)
      .Add("unlockableWrapperSiteDataLookup", &GameplayData::unlockableWrapperSiteDataLookup)
      .Add("playerData", &GameplayData::playerData)
      .Add("staffGroupDataList", &GameplayData::staffGroupDataList)
      .Add("zoneUnlockStateBitSet", &GameplayData::zoneUnlockStateBitSet)
      .Add("zoneVisitedStateBitSet", &GameplayData::zoneVisitedStateBitSet)
      .Add("zoneIdleTimes", &GameplayData::zoneIdleTimes)
      .Add("Money", &GameplayData::moneyAmount)
      .Add("UnlockProgressLevel", &GameplayData::UnlockProgressLevel)
      .Add("TutorialFinished", &GameplayData::TutorialFinished)
      .Add("GiftCountdownTimer", &GameplayData::GiftCountdownTimer)
      .Add("GiftClaimedCount", &GameplayData::GiftClaimedCount)
      .Add("BuffFreeOfferUsed", &GameplayData::BuffFreeOfferUsed)
      .Add("HandTutorialShowed", &GameplayData::HandTutorialShowed);
}

// The order matters: player states must exist before SetupPurchaseInfo shares them, and the zone
// unlock migration must run before the version is stamped at the end. A null configuration is
// logged and leaves the record unchanged.
void GameplayData::Initialize(std::shared_ptr<const GameplayConfig> config) {
  if (!config) {
    VLDebug::LogError("GameplayData.Initialize without a configuration");
    return;
  }
  gameplayConfig = std::move(config);
  const GameplayConfig& cfg = *gameplayConfig;

  if (!playerData) playerData = std::make_shared<PlayerStateData>();
  // A stored record may also lack one of its states.
  if (!playerData->HandCapacityUpgradeState) {
    playerData->HandCapacityUpgradeState =
        UpgradeStateExtensions::CreateDefaultFrom(cfg.Player.HandCapacityUpgradeConfig);
  }
  if (!playerData->MovementSpeedUpgradeState) {
    playerData->MovementSpeedUpgradeState =
        UpgradeStateExtensions::CreateDefaultFrom(cfg.Player.MovementSpeedUpgradeConfig);
  }

  // Runs before the loop so that it visits at least StaffGroupCount slots, including those a
  // shorter saved list lacked.
  staffGroupDataList = MigrateStaffGroupDataIfNeeded(std::move(staffGroupDataList));
  // Stands in for a zone without an entry: with two entries in UpgradeConfigsByZone, slot 2 gets
  // its default states from this empty one. It is static so the reference below refers to one
  // lasting object.
  static const StaffUpgradeConfigEntry noTables;
  for (size_t i = 0; i < staffGroupDataList.size(); ++i) {
    const StaffUpgradeConfigEntry& tables =
        i < cfg.Staff.UpgradeConfigsByZone.size() ? cfg.Staff.UpgradeConfigsByZone[i] : noTables;
    auto& slot = staffGroupDataList[i];
    // Covers both slots added by the migration and nulls in the stored list.
    if (!slot) slot = std::make_shared<StaffStateData>();
    if (!slot->HandCapacityUpgradeState) {
      slot->HandCapacityUpgradeState = UpgradeStateExtensions::CreateDefaultFrom(tables.HandCapacityUpgradeConfig);
    }
    if (!slot->MovementSpeedUpgradeState) {
      slot->MovementSpeedUpgradeState = UpgradeStateExtensions::CreateDefaultFrom(tables.MovementSpeedUpgradeConfig);
    }
  }

  // Starts from the normal values; a peak-hour buff replaces them later through OnBuffApplied.
  visitorData->MovementSpeed = cfg.Visitor.MovementSpeed;
  visitorData->ZooSiteVisitDuration = cfg.Visitor.ZooSiteVisitDuration;

  MigrateZoneUnlockStateDataIfNeeded();
  MigrateZoneIdleDataIfNeeded();

  // Brings the observables level with the integers just read from the save.
  money.SetValue(moneyAmount);
  unlockProgress.SetValue(UnlockProgressLevel);

  // A countdown that had run out before the save starts again.
  InitializeGiftTimer(GiftCountdownTimer <= 0);
  SetupPurchaseInfo();
  // Stamped last, because a version of 0 or less is what tells MigrateZoneUnlockStateDataIfNeeded
  // to derive the unlocks. A positive version is kept as it is.
  if (version <= 0) version = DataSchemaVersion;
}

void GameplayData::Dispose() {
  if (disposed) return;
  disposed = true;
  // The timer and the subscriptions hold callbacks that capture this, so they are dropped before
  // the streams complete.
  giftTimer.Dispose();
  subscriptions.Dispose();
  // Null until InitializeGiftTimer has run once.
  if (giftCountdown) giftCountdown->OnCompleted();
  money.OnCompleted();
  insufficientMoney.OnCompleted();
  unlockProgress.OnCompleted();
  giftAvailable.Complete();
  playerUpgradePurchasable.OnCompleted();
}

// The writing itself is supplied from outside as saveAction; until one is set, a save request does
// nothing.
void GameplayData::Save() {
  if (saveAction) saveAction();
}

// Changes memory and tells observers but does not save, unlike UpdateUnlockProgress.
void GameplayData::AddMoney(int amount) {
  // Money is a 32-bit amount: saturate rather than wrap.
  moneyAmount = MoneyUtils::AddSaturated(moneyAmount, amount);
  money.SetValue(moneyAmount);
}

// All or nothing: with 100 in hand, an amount of 120 leaves the money alone, signals the shortage
// and returns false, while an amount of 100 succeeds and leaves 0.
bool GameplayData::SubtractMoney(int amount) {
  if (moneyAmount < amount) {
    NotifyInsufficientMoney();
    return false;
  }
  // A negative amount passes the check above and raises the balance, so the result is clamped at
  // the top as well.
  moneyAmount = ClampToInt(static_cast<int64_t>(moneyAmount) - amount);
  money.SetValue(moneyAmount);
  return true;
}

void GameplayData::NotifyInsufficientMoney() { insufficientMoney.OnNext(); }

// Progress only rises: at level 5, a request for 5 or 3 returns false without a save or a
// notification.
bool GameplayData::UpdateUnlockProgress(int newProgressLevel) {
  if (UnlockProgressLevel >= newProgressLevel) return false;
  UnlockProgressLevel = newProgressLevel;
  // Saving comes before the notification, so the save request does not depend on what observers do
  // with the new level.
  Save();
  unlockProgress.SetValue(UnlockProgressLevel);
  return true;
}

void GameplayData::FinishTutorial() {
  TutorialFinished = true;
  Save();
}

void GameplayData::MarkJoystickTutorialShowed() {
  HandTutorialShowed = true;
  Save();
}

// With the default amounts, 3 claimed gifts give 500 + 200 * 3 = 1100. After 30 claims the sum of
// 6500 is cut to 5000, which a zone multiplier of 2 then raises to 10000.
int GameplayData::GetBaseGiftRewardAmount() const {
  if (!gameplayConfig) return 0;
  const GameplayConfig& cfg = *gameplayConfig;
  const int64_t uncapped = static_cast<int64_t>(cfg.GiftBaseRewardAmount) +
                           static_cast<int64_t>(cfg.GiftExtraRewardAmount) * GiftClaimedCount;
  const int64_t capped = std::min<int64_t>(uncapped, cfg.MaxGiftRewardAmount);
  // A zone number without a record counts as multiplier 1. The result depends on currentZone, so
  // it can differ between zones for the same claim count.
  const ZoneConfig* zone = cfg.GetZoneConfig(currentZone);
  return ClampToInt(capped * (zone != nullptr ? zone->IncomeMultipler : 1));
}

// Pays nothing and leaves the timer alone. The new count feeds GetBaseGiftRewardAmount at once:
// with the default amounts and multiplier 1, it answers 500 before the first claim and 700 after
// it, so read the reward first.
void GameplayData::ClaimGift() {
  GiftClaimed = true;
  GiftClaimedCount += 1;
}

// Starts a full wait again but keeps GiftClaimedCount, so rewards go on growing from gift to gift.
void GameplayData::ResetGift() {
  GiftClaimed = false;
  InitializeGiftTimer(true);
}

// Without a reset the countdown resumes from the stored value, for example the 240 seconds left at
// the last save.
void GameplayData::InitializeGiftTimer(bool resetTimer) {
  if (resetTimer && gameplayConfig) GiftCountdownTimer = gameplayConfig->GiftWaitTime;
  // The old interval must go first; two running together would take two seconds off per second.
  giftTimer.Dispose();
  // Observers of the old countdown are told it has ended. To follow the new one they have to call
  // GiftCountdownTimerObservable again.
  if (giftCountdown) giftCountdown->OnCompleted();
  giftCountdown = std::make_unique<platform::rx::ReactiveProperty<int>>(GiftCountdownTimer);
  // Game time: the countdown pauses with the game and does not run while it is closed.
  giftTimer = platform::rx::Interval(1.0f, platform::rx::Clock::Game).Subscribe([this] { OnGiftTick(); });
  // Sent after the new countdown is in place, so a listener that asks for it now gets the new
  // stream.
  giftAvailable.Notify();
}

// Starting at 2, the first tick publishes 1, the second 0, and the third stops the timer and
// completes the stream. The stored field itself is counted down, so a save in between keeps the
// remaining time.
void GameplayData::OnGiftTick() {
  if (GiftCountdownTimer > 0) {
    --GiftCountdownTimer;
    giftCountdown->SetValue(GiftCountdownTimer);
    return;
  }
  // The tick after the one that reached 0 ends the countdown.
  giftTimer.Dispose();
  giftCountdown->OnCompleted();
}

// Returns the countdown current at the time of the call, or an empty Observable before the first
// InitializeGiftTimer.
platform::rx::Observable<int> GameplayData::GiftCountdownTimerObservable() const {
  return giftCountdown ? giftCountdown->Observe() : platform::rx::Observable<int>();
}

// Needs gameplayConfig, playerData and both player upgrade states in place, as Initialize
// arranges. Clearing first keeps a repeated Initialize from leaving two sets of subscriptions.
void GameplayData::SetupPurchaseInfo() {
  subscriptions.Clear();
  const GameplayConfig& cfg = *gameplayConfig;
  // The group holds the same upgrade state objects as playerData, so it sees level changes
  // directly. Replacing playerData or one of these states means building the group again.
  playerUpgradeGroup =
      std::make_shared<Purchase::PurchaseInfoGroup>(std::vector<std::shared_ptr<Purchase::IPurchaseInfo>>{
          std::make_shared<Purchase::UpgradeItemPurchaseInfo>(
              TableOf(gameplayConfig, cfg.Player.HandCapacityUpgradeConfig), playerData->HandCapacityUpgradeState),
          std::make_shared<Purchase::UpgradeItemPurchaseInfo>(
              TableOf(gameplayConfig, cfg.Player.MovementSpeedUpgradeConfig), playerData->MovementSpeedUpgradeState)});
  // At once (the record replays), on every player change, and once money has been still for a second.
  subscriptions.Add(playerData->ObservableState().Subscribe([this] { EvaluatePlayerUpgrades(); }));
  // Waiting for money to settle makes a quick run of small payments cost one evaluation instead of
  // one per payment.
  subscriptions.Add(MoneyObservable().Throttle(1.0f).Subscribe([this] { EvaluatePlayerUpgrades(); }));
}

// Once the group has nothing left to observe, the stream is completed rather than set to false, so
// subscribers can tell the end from a lack of money.
void GameplayData::EvaluatePlayerUpgrades() {
  if (!playerUpgradeGroup->IsObservable()) {
    playerUpgradePurchasable.OnCompleted();
    return;
  }
  // Forced, so subscribers hear of an evaluation even when the answer is the same as before, as
  // when an upgrade was bought and the next is affordable too.
  playerUpgradePurchasable.SetValueAndForceNotify(playerUpgradeGroup->IsPurchasable(moneyAmount));
}

// Counts an unbroken run from zone 0: with zones 0, 1 and 3 unlocked the answer is 1. The answer 0
// also covers a locked zone 0, and the scan stops at index 31.
int GameplayData::GetHighestUnlockedZoneIndex() const {
  int highest = 0;
  if (!IsZoneUnlocked(0)) return 0;
  while (highest + 1 < 32 && IsZoneUnlocked(highest + 1)) ++highest;
  return highest;
}

// A zone outside the list is ignored. The list gets its length from the configuration in
// MigrateZoneIdleDataIfNeeded, so time added for a zone before then can be dropped.
void GameplayData::AddToStoredZoneIdleTime(int zone, float seconds) {
  if (zone >= 0 && zone < static_cast<int>(zoneIdleTimes.size())) zoneIdleTimes[static_cast<size_t>(zone)] += seconds;
}

// An unknown zone reads as 0, the same as a known zone with no idle time.
float GameplayData::GetStoredZoneIdleTime(int zone) const {
  if (zone < 0 || zone >= static_cast<int>(zoneIdleTimes.size())) return 0.0f;
  return zoneIdleTimes[static_cast<size_t>(zone)];
}

void GameplayData::ResetStoredZoneIdleTime(int zone) {
  if (zone >= 0 && zone < static_cast<int>(zoneIdleTimes.size())) zoneIdleTimes[static_cast<size_t>(zone)] = 0.0f;
}

// A longer list is returned whole, so no saved group is dropped. A shorter one is padded with null
// pointers, which Initialize turns into states.
std::vector<std::shared_ptr<StaffStateData>> GameplayData::MigrateStaffGroupDataIfNeeded(
    std::vector<std::shared_ptr<StaffStateData>> list) {
  if (list.size() >= StaffGroupCount) return list;
  list.resize(StaffGroupCount);
  return list;
}

void GameplayData::MigrateZoneUnlockStateDataIfNeeded() {
  // Saves from before zone unlocks were stored: derive them from the progress level.
  if (version > 0 || !gameplayConfig) return;
  const GameplayConfig& cfg = *gameplayConfig;
  for (size_t zone = 0; zone < cfg.ZoneConfigs.size(); ++zone) {
    // The unlock requirement is found by the zone's ID, while the bit set below is the zone's
    // position in ZoneConfigs.
    const ProgressUnlockInfo info =
        cfg.ProgressUnlockConfig.GetProgressUnlockInfo(cfg.ZoneConfigs[zone].ID.Value.Value());
    // At level 6, zones requiring 0 and 5 get their bits and one requiring 12 does not. Bits are
    // only added here, so unlocks already present stay.
    if (UnlockProgressLevel >= info.RequiredProgressLevel) zoneUnlockStateBitSet.SetBit(static_cast<int>(zone));
  }
}

void GameplayData::MigrateZoneIdleDataIfNeeded() {
  if (!gameplayConfig) return;
  // Keeps the times of existing zones and gives new ones 0; if the configuration has fewer zones,
  // the surplus times are dropped.
  zoneIdleTimes.resize(gameplayConfig->ZoneConfigs.size(), 0.0f);
}

// With initializeIfNotExist false this is a plain query: a missing state comes back as null and
// nothing is added to the lookup. The configuration may be null for an unknown id even when a
// state is returned.
ConfigAndState<ZooSiteConfig, ZooSiteStateData> GameplayData::LoadZooSiteStateData(const UniqueGuidRef& zooSiteID,
                                                                                   bool initializeIfNotExist) {
  const int id = zooSiteID.Value.Value();
  const ZooSiteConfig* config = gameplayConfig ? gameplayConfig->Site.GetZooSiteConfig(id) : nullptr;
  auto it = zooSiteDataLookup.find(id);
  if (it != zooSiteDataLookup.end() && it->second) return {config, it->second};
  if (!initializeIfNotExist) return {config, nullptr};
  auto state = std::make_shared<ZooSiteStateData>();
  if (config != nullptr) {
    // The cost is copied when the state is created, so a later change to the authored cost does
    // not reach a state already stored.
    state->SiteUnlockState = {false, config->UnlockCost};
    // Starts with the first animal of the list; a site without animals gets price 0.
    state->CurrentAnimalUnlockState = {false,
                                       config->AnimalUnlockInfos.empty() ? 0 : config->AnimalUnlockInfos[0].Price};
    state->FoodContainerSlotCount = config->FoodContainerInitialCapacity;
  }
  zooSiteDataLookup.insert_or_assign(id, state);  // also over a stored null
  return {config, state};
}

// The configuration is chosen by staff type and currentZone, but the state by site id alone, so
// currentZone must already be the site's zone when the state is first created.
ConfigAndState<StaffSiteConfig, StaffSiteStateData> GameplayData::LoadStaffSiteStateData(StaffType staffType,
                                                                                         const UniqueGuidRef& siteID) {
  const int id = siteID.Value.Value();
  const StaffSiteConfig* config =
      gameplayConfig ? gameplayConfig->Site.GetStaffSiteConfig(staffType, currentZone) : nullptr;
  auto it = staffSiteDataLookup.find(id);
  if (it != staffSiteDataLookup.end() && it->second) return {config, it->second};
  auto state = std::make_shared<StaffSiteStateData>();
  if (config != nullptr) {
    state->SiteUnlockState = {false, config->UnlockCost};
    state->CurrentAdsWatchCountToHire = config->AdsWatchCountToHire;
  }
  staffSiteDataLookup.insert_or_assign(id, state);  // also over a stored null
  return {config, state};
}

// Looks up without creating, and answers null both for an unknown id and for a stored null.
std::shared_ptr<StaffSiteStateData> GameplayData::LoadStaffSiteStateDataPure(const UniqueGuidRef& staffSiteID) const {
  auto it = staffSiteDataLookup.find(staffSiteID.Value.Value());
  return it == staffSiteDataLookup.end() ? nullptr : it->second;
}

// Item type and id together choose the configuration, but the state is stored under the id alone,
// so ids must differ between item types.
ConfigAndState<StorageSiteConfig, StorageSiteStateData> GameplayData::LoadStorageSiteStateData(
    ItemType itemType, const UniqueGuidRef& siteID) {
  const int id = siteID.Value.Value();
  const StorageSiteConfig* config = gameplayConfig ? gameplayConfig->Site.GetStorageSiteConfig(itemType, id) : nullptr;
  auto it = storageSiteDataLookup.find(id);
  if (it != storageSiteDataLookup.end() && it->second) return {config, it->second};
  auto state = std::make_shared<StorageSiteStateData>();
  // Without a configuration the state keeps its own defaults. It is stored all the same, so a
  // later call returns it and does not fill in the cost.
  if (config != nullptr) state->SiteUnlockState = {false, config->UnlockCost};
  storageSiteDataLookup.insert_or_assign(id, state);  // also over a stored null
  return {config, state};
}

// The item type picks the concrete state class only at creation; a state already stored is
// returned as it is, whatever type is asked for.
ConfigAndState<ProductionSiteConfig, ProductionSiteStateData> GameplayData::LoadProductionSiteStateData(
    ItemType itemType, const UniqueGuidRef& siteID) {
  const int id = siteID.Value.Value();
  const ProductionSiteConfig* config =
      gameplayConfig ? gameplayConfig->Site.GetProductionSiteConfig(itemType, id) : nullptr;
  auto it = productionSiteDataLookup.find(id);
  if (it != productionSiteDataLookup.end() && it->second) return {config, it->second};
  const int unlockCost = config != nullptr ? config->UnlockCost : 0;
  std::shared_ptr<ProductionSiteStateData> state;
  if (itemType == ItemType::Grass || itemType == ItemType::SeaWeed) {
    const std::vector<int>* costs = nullptr;
    // A dynamic_cast of a null pointer gives null, so a missing configuration, like one of another
    // class, leaves costs unset and the first slot priced 0.
    if (const auto* grass = dynamic_cast<const GrassProductionSiteConfig*>(config))
      costs = &grass->GrassSlotUnlockCosts;
    if (const auto* weed = dynamic_cast<const SeaweedProductionSiteConfig*>(config))
      costs = &weed->GrassSlotUnlockCosts;
    // Slot costs of 50 and 80 give a locked first slot priced 50.
    const UnlockState firstSlot{false, costs != nullptr && !costs->empty() ? costs->front() : 0};
    if (itemType == ItemType::Grass) {
      auto grass = std::make_shared<GrassProductionSiteStateData>();
      grass->CurrentSlotUnlockState = firstSlot;
      state = grass;
    } else {
      auto weed = std::make_shared<SeaweedProductionSiteStateData>();
      weed->CurrentSlotUnlockState = firstSlot;
      state = weed;
    }
  } else if (itemType == ItemType::ChickenMeat) {
    auto chicken = std::make_shared<ChickenProductionSiteStateData>();
    // Used when the site has no chicken configuration, so the upgrade state is still created and
    // is not left null.
    static const FloatUpgradeConfig noTable;
    const auto* chickenConfig = dynamic_cast<const ChickenProductionSiteConfig*>(config);
    chicken->ProductionIntervalUpgradeState = UpgradeStateExtensions::CreateDefaultFrom(
        chickenConfig != nullptr ? chickenConfig->ProductionIntervalUpgradeConfig : noTable);
    state = chicken;
  } else {
    state = std::make_shared<ProductionSiteStateData>();
  }
  // Set once for all the state classes above, after the branch has chosen one.
  state->SiteUnlockState = {false, unlockCost};
  productionSiteDataLookup.insert_or_assign(id, state);  // also over a stored null
  return {config, state};
}

ConfigAndState<TransformationSiteConfig, TransformationSiteStateData> GameplayData::LoadTransformationSiteStateData(
    const UniqueGuidRef& siteID) {
  const int id = siteID.Value.Value();
  const TransformationSiteConfig* config =
      gameplayConfig ? gameplayConfig->Site.GetTransformationSiteConfig(id) : nullptr;
  auto it = transformationSiteDataLookup.find(id);
  if (it != transformationSiteDataLookup.end() && it->second) return {config, it->second};
  auto state = std::make_shared<TransformationSiteStateData>();
  if (config != nullptr) state->SiteUnlockState = {false, config->UnlockCost};
  transformationSiteDataLookup.insert_or_assign(id, state);  // also over a stored null
  return {config, state};
}

// The caller supplies the configuration by reference, so the cost is available even before
// Initialize, and only the state is returned.
std::shared_ptr<FishingSiteStateData> GameplayData::LoadFishingSiteStateData(const UniqueGuidRef& siteID,
                                                                             const FishingSiteConfig& config) {
  const int id = siteID.Value.Value();
  auto it = fishingSiteDataLookup.find(id);
  if (it != fishingSiteDataLookup.end() && it->second) return it->second;
  auto state = std::make_shared<FishingSiteStateData>();
  state->SiteUnlockState = {false, config.UnlockCost};
  fishingSiteDataLookup.insert_or_assign(id, state);  // also over a stored null
  return state;
}

ConfigAndState<UnlockableWrapperSiteConfig, UnlockableWrapperSiteStateData>
GameplayData::LoadUnlockableWrapperSiteStateData(const UniqueGuidRef& siteID) {
  const int id = siteID.Value.Value();
  // One configuration serves all wrapper sites; the price of the single site is found by its id
  // further down.
  const UnlockableWrapperSiteConfig* config =
      gameplayConfig ? gameplayConfig->Site.GetUnlockableWrapperSiteConfig() : nullptr;
  auto it = unlockableWrapperSiteDataLookup.find(id);
  if (it != unlockableWrapperSiteDataLookup.end() && it->second) return {config, it->second};
  auto state = std::make_shared<UnlockableWrapperSiteStateData>();
  if (config != nullptr) state->SiteUnlockState = {false, config->UnlockCostOf(id)};
  unlockableWrapperSiteDataLookup.insert_or_assign(id, state);  // also over a stored null
  return {config, state};
}

// Hands out the live player state, so changes made through it are what the next save writes.
ConfigAndState<PlayerConfig, PlayerStateData> GameplayData::LoadPlayerStateData() {
  return {gameplayConfig ? &gameplayConfig->Player : nullptr, playerData};
}

// The type selects the configuration and the group id the state, so staff of different types in
// one group share the same upgrade levels.
ConfigAndState<StaffConfig, StaffStateData> GameplayData::LoadStaffStateData(StaffType staffType, int staffGroupID) {
  return {gameplayConfig ? gameplayConfig->Staff.GetItem(staffType) : nullptr, GetStaffStateData(staffGroupID)};
}

// Null for an id outside the list; a slot inside it can also be null until Initialize has filled
// it.
std::shared_ptr<StaffStateData> GameplayData::GetStaffStateData(int staffGroupID) const {
  if (staffGroupID < 0 || staffGroupID >= static_cast<int>(staffGroupDataList.size())) return nullptr;
  return staffGroupDataList[static_cast<size_t>(staffGroupID)];
}

// Changes no values; it only makes subscribers of each group's state look again.
void GameplayData::NotifyStaffStateDataChanged() {
  for (const auto& group : staffGroupDataList) {
    if (group) group->NotifyStateChange();
  }
}

// A staff speed-up alters no stored state here, only announces it, so the buff does not end up in
// the saved upgrades. Peak hour does overwrite values, but in visitorData, which is not stored.
void GameplayData::OnBuffApplied(BuffType type) {
  if (type == BuffType::StaffSpeedup) NotifyStaffStateDataChanged();
  if (type == BuffType::VisitorPeakHour && gameplayConfig) {
    // Both values are set before the notification, so a subscriber does not see a peak-hour speed
    // with a normal visit duration.
    visitorData->MovementSpeed = gameplayConfig->Visitor.PeakHourMovementSpeed;
    visitorData->ZooSiteVisitDuration = gameplayConfig->Visitor.PeakHourZooSiteVisitDuration;
    visitorData->NotifyStateChange();
  }
}

// Restores from the configuration, not from remembered values, so applying peak hour twice and
// removing it once still gives the normal speed and duration.
void GameplayData::OnBuffRemoved(BuffType type) {
  if (type == BuffType::StaffSpeedup) NotifyStaffStateDataChanged();
  if (type == BuffType::VisitorPeakHour && gameplayConfig) {
    visitorData->MovementSpeed = gameplayConfig->Visitor.MovementSpeed;
    visitorData->ZooSiteVisitDuration = gameplayConfig->Visitor.ZooSiteVisitDuration;
    visitorData->NotifyStateChange();
  }
}

}  // namespace Tamberlin::Data
