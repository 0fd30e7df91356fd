/*
 * Tests the player's saved record: money, unlock progress, gifts, zones, site records, upgrades
 * and buffs. MakeConfig builds a small configuration, and a test may fill stored fields first, as
 * a loaded save would, before Initialize migrates the record and starts its timers and streams.
 * The fixture counts saves and logs them next to published values, so the order of the two can be
 * checked. Time moves only when a test advances the headless engine.
 */
#include "data/GameplayData.h"

#include <gtest/gtest.h>

#include "data/UpgradeStateExtensions.h"
#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

using Tamberlin::Data::GameplayData;
using Tamberlin::Data::StaffStateData;
using Tamberlin::Data::UnlockState;
using Tamberlin::Data::UpgradeStateExtensions;

namespace {

// Each pair is a value and the price of reaching it. The first price is 0 because that level is
// the starting one: for {5, 0}, {7, 100}, {9, 300} the next price at level 0 is 100.
IntUpgradeConfig IntTable(std::vector<std::pair<int, int>> valuesAndPrices) {
  IntUpgradeConfig table;
  for (auto [value, price] : valuesAndPrices) table.entries.push_back({value, price});
  return table;
}
FloatUpgradeConfig FloatTable(std::vector<std::pair<float, int>> valuesAndPrices) {
  FloatUpgradeConfig table;
  for (auto [value, price] : valuesAndPrices) table.entries.push_back({value, price});
  return table;
}
UniqueGuidRef Id(int value) { return UniqueGuidRef{SmallGuid(value), {}}; }

// A small world: three zones opening at levels 0, 10 and 20, one site of each kind.
std::shared_ptr<GameplayConfig> MakeConfig() {
  // Prices are chosen to differ between sites and zones, so an expected number reveals which table
  // it came from.
  auto config = std::make_shared<GameplayConfig>();
  for (int zone = 0; zone < 3; ++zone) {
    ZoneConfig z;
    z.ID = Id(100 * (zone + 1));
    z.IncomeMultipler = 1 << (zone * 2);  // 1, 4, 16
    config->ZoneConfigs.push_back(z);
    StaffUpgradeConfigEntry tables;
    // Hand prices are 100, 200 and 300 for zones 0 to 2 and speed prices 200, 400 and 600, so a
    // default taken from the wrong zone's table is noticed.
    tables.HandCapacityUpgradeConfig = IntTable({{2, 0}, {3, 100 * (zone + 1)}});
    tables.MovementSpeedUpgradeConfig = FloatTable({{3.0f, 0}, {4.0f, 200 * (zone + 1)}});
    config->Staff.UpgradeConfigsByZone.push_back(tables);
  }
  // The first zone, identifier 100, has no entry and therefore counts as reached at level 0.
  config->ProgressUnlockConfig.ProgressUnlockEntries = {{Id(200), {10, false}}, {Id(300), {20, false}}};
  config->Player.HandCapacityUpgradeConfig = IntTable({{5, 0}, {7, 100}, {9, 300}});
  config->Player.MovementSpeedUpgradeConfig = FloatTable({{8.0f, 0}, {9.0f, 150}});
  // One visitor with a positive weight is needed for the configuration to initialise at all.
  config->Visitor.visitorConfigs.resize(1);
  config->Visitor.visitorConfigs[0].SpawnProbability = 1;
  config->Visitor.MovementSpeed = 3.5f;
  config->Visitor.ZooSiteVisitDuration = 4.0f;
  config->Visitor.PeakHourMovementSpeed = 5.0f;
  config->Visitor.PeakHourZooSiteVisitDuration = 3.0f;

  ZooSiteConfig zoo;
  zoo.ZooID = Id(11);
  zoo.UnlockCost = 20;
  zoo.AnimalUnlockInfos = {{10, false}, {150, true}};
  zoo.FoodContainerInitialCapacity = 2;
  config->Site.zooSiteConfigs.push_back(zoo);
  StaffSiteConfig feed;
  feed.StaffType = StaffType::Feed;
  feed.UnlockCost = 40;
  feed.AdsWatchCountToHire = 3;
  config->Site.StaffSiteConfigsByZone.resize(3);
  // The feed room exists in zone 1 only, so a test that loads it has to make zone 1 current first.
  config->Site.StaffSiteConfigsByZone[1].StaffSiteConfigs.push_back(feed);
  StorageSiteConfig storage;
  storage.ID = Id(13);
  storage.ItemType = ItemType::RedMeat;
  storage.UnlockCost = 50;
  config->Site.storageSiteConfigs.push_back(storage);
  auto grass = std::make_shared<GrassProductionSiteConfig>();
  grass->ID = Id(14);
  grass->UnlockCost = 60;
  grass->GrassSlotUnlockCosts = {25, 50};
  auto weed = std::make_shared<SeaweedProductionSiteConfig>();
  weed->ID = Id(15);
  weed->GrassSlotUnlockCosts = {35};
  auto chicken = std::make_shared<ChickenProductionSiteConfig>();
  chicken->ID = Id(16);
  chicken->UnlockCost = 200;
  chicken->ProductionIntervalUpgradeConfig = FloatTable({{4.0f, 0}, {3.0f, 300}});
  config->Site.productionSiteConfigs = {grass, weed, chicken};
  TransformationSiteConfig kitchen;
  kitchen.ID = Id(17);
  kitchen.UnlockCost = 70;
  config->Site.transformationSiteConfigs.push_back(kitchen);
  config->Site.unlockableWrapperSiteConfig.UnlockCost = 5;
  std::string error;
  EXPECT_TRUE(config->Initialize(error)) << error;
  return config;
}

// SetUp leaves the record uninitialised on purpose of the tests: stored values have to be in place
// before Initialize, which reads them. The save action is attached first, so saves are counted
// from the beginning.
class GameplayDataTest : public testing_support::HeadlessEngine {
 protected:
  void SetUp() override {
    config = MakeConfig();
    data.SetSaveAction([this] {
      ++saves;
      log.push_back("save");
    });
  }
  void Initialize() { data.Initialize(config); }

  std::shared_ptr<GameplayConfig> config;
  GameplayData data;
  int saves = 0;
  std::vector<std::string> log;
};

}  // namespace

// A payment of 121 from 120 is refused, signalled once and leaves the balance alone; paying
// exactly 120 is allowed. The refused attempt publishes no money value, and the leading 0 in the
// list is the current balance replayed on subscribing.
TEST_F(GameplayDataTest, PaymentsAreRefusedBeyondTheBalanceAndSaidOnce) {
  Initialize();
  std::vector<int> moneySeen;
  int refusals = 0;
  auto a = data.MoneyObservable().Subscribe([&](int m) { moneySeen.push_back(m); });
  auto b = data.InsufficientMoneyObservable().Subscribe([&] { ++refusals; });
  data.AddMoney(120);
  EXPECT_FALSE(data.SubtractMoney(121));
  EXPECT_EQ(refusals, 1);
  EXPECT_EQ(data.Money(), 120);
  EXPECT_TRUE(data.SubtractMoney(120));
  EXPECT_EQ(data.Money(), 0);
  EXPECT_EQ(moneySeen, (std::vector<int>{0, 120, 0}));
  EXPECT_EQ(saves, 0) << "money changes wait for the next save";
  EXPECT_EQ(refusals, 1);
}

// Adding 100 to INT32_MAX - 5 would overflow a signed int, which is undefined in C++, so the sum
// has to be limited before it is stored.
TEST_F(GameplayDataTest, MoneySaturatesInsteadOfWrapping) {
  Initialize();
  data.AddMoney(INT32_MAX - 5);
  data.AddMoney(100);
  EXPECT_EQ(data.Money(), INT32_MAX);
}

// An equal or lower level is rejected without a save. For 6 the save comes before the publication,
// so whatever a subscriber does in response starts from a level that is already stored.
TEST_F(GameplayDataTest, UnlockProgressOnlyRisesAndSavesBeforePublishing) {
  data.UnlockProgressLevel = 4;
  Initialize();
  std::vector<int> levels;
  auto s = data.UnlockProgressObservable().Subscribe([&](int level) {
    levels.push_back(level);
    log.push_back("level " + std::to_string(level));
  });
  EXPECT_FALSE(data.UpdateUnlockProgress(4));
  EXPECT_FALSE(data.UpdateUnlockProgress(2));
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(data.UpdateUnlockProgress(6));
  EXPECT_EQ(data.UnlockProgressLevel, 6);
  EXPECT_EQ(levels, (std::vector<int>{4, 6}));
  EXPECT_EQ(log, (std::vector<std::string>{"level 4", "save", "level 6"}));
}

// The joystick call sets HandTutorialShowed. Finishing the tutorial and showing the joystick hint
// save once each, while the used free offer waits for another save to carry it.
TEST_F(GameplayDataTest, TutorialFlagsSaveAndTheFreeBuffDoesNot) {
  Initialize();
  data.MarkBuffFreeOfferUsed();
  EXPECT_EQ(saves, 0);
  data.FinishTutorial();
  data.MarkJoystickTutorialShowed();
  EXPECT_TRUE(data.TutorialFinished);
  EXPECT_TRUE(data.HandTutorialShowed);
  EXPECT_TRUE(data.BuffFreeOfferUsed);
  EXPECT_EQ(saves, 2);
}

// The base is 500 plus 200 per claim, limited to 5000 and then multiplied by the zone's factor. 22
// claims give 4900 and 23 would give 5100, so 5000; in zone 2 the limit becomes 5000 * 16 = 80000.
// With INT32_MAX claims the product exceeds 32 bits, and the limit still has to hold.
TEST_F(GameplayDataTest, GiftRewardsGrowByClaimsUpToTheCapTimesTheZoneMultiplier) {
  Initialize();
  struct Case {
    int claimed;
    int zone;
    int reward;
  };
  for (const Case& c : {Case{0, 0, 500}, Case{1, 0, 700}, Case{2, 0, 900}, Case{22, 0, 4900}, Case{23, 0, 5000},
                        Case{30, 0, 5000}, Case{30, 2, 80000}, Case{1, 1, 2800}, Case{INT32_MAX, 0, 5000}}) {
    data.GiftClaimedCount = c.claimed;
    data.SetCurrentZone(c.zone);
    EXPECT_EQ(data.GetBaseGiftRewardAmount(), c.reward) << c.claimed << " claims in zone " << c.zone;
  }
}

// The subscription made before Initialize receives one replayed signal, and restarting the
// countdown sends the second. A stored 0 means the wait ran out, so the timer starts over at 600
// and drops by one each game second.
TEST_F(GameplayDataTest, ARunOutGiftCountdownRestartsAtTheWaitTime) {
  int available = 0;
  auto s = data.GiftAvailableObservable().Subscribe([&] { ++available; });
  EXPECT_EQ(available, 1) << "the availability stream replays";
  data.GiftCountdownTimer = 0;
  Initialize();
  EXPECT_EQ(data.GiftCountdownTimer, 600);
  EXPECT_EQ(available, 2);
  std::vector<int> seen;
  auto t = data.GiftCountdownTimerObservable().Subscribe([&](int v) { seen.push_back(v); });
  Advance(3.0f);
  EXPECT_EQ(seen, (std::vector<int>{600, 599, 598, 597}));
}

// A positive stored value is resumed, not reset. From 2 the stream gives 1 and 0 at one-second
// steps, then completes a second later, so subscribers can tell reaching zero from being finished.
TEST_F(GameplayDataTest, AStoredGiftCountdownContinuesAndCompletesASecondAfterZero) {
  data.GiftCountdownTimer = 2;
  Initialize();
  EXPECT_EQ(data.GiftCountdownTimer, 2);
  std::vector<std::string> events;
  auto s = data.GiftCountdownTimerObservable().Subscribe(
      [&](int v) { events.push_back(std::to_string(v) + "@" + std::to_string(platform::Time::time())); },
      [&] { events.push_back("done@" + std::to_string(platform::Time::time())); });
  Advance(4.5f);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].substr(0, 2), "2@");
  EXPECT_EQ(events[1].substr(0, 2), "1@");
  EXPECT_EQ(events[2].substr(0, 2), "0@");
  EXPECT_EQ(events[3].substr(0, 5), "done@");
  // The text before the time is two characters for a single digit and "@", and five for "done@".
  // Only the difference between the times is checked, since the start time is not set by this
  // test.
  const float zeroAt = std::stof(events[2].substr(2));
  const float doneAt = std::stof(events[3].substr(5));
  EXPECT_NEAR(doneAt - zeroAt, 1.0f, 0.02f);
  EXPECT_EQ(data.GiftCountdownTimer, 0);
}

// At scale 0 no game time passes, so 120 frames change nothing. At scale 2 the advance of 4 game
// seconds takes off 4, from 100 to 96.
TEST_F(GameplayDataTest, TheGiftCountdownRunsOnGameTime) {
  data.GiftCountdownTimer = 100;
  Initialize();
  platform::Time::SetTimeScale(0.0f);
  Step(120);
  EXPECT_EQ(data.GiftCountdownTimer, 100);
  platform::Time::SetTimeScale(2.0f);
  Advance(4.0f);
  // The time scale is static state, so it returns to 1 before later tests run.
  platform::Time::SetTimeScale(1.0f);
  EXPECT_EQ(data.GiftCountdownTimer, 96);
}

// From 1 the countdown reaches 0 after one second and completes after two, so 2.5 seconds is
// enough to finish it. ClaimGift only marks and counts the claim; ResetGift clears the mark,
// signals availability again and restarts at 600. Of the two signals counted, the first is the
// replay on subscribing.
TEST_F(GameplayDataTest, ResettingAClaimedGiftStartsANewCountdown) {
  data.GiftCountdownTimer = 1;
  Initialize();
  Advance(2.5f);
  int available = 0;
  auto s = data.GiftAvailableObservable().Subscribe([&] { ++available; });
  data.ClaimGift();
  EXPECT_TRUE(data.GiftClaimed);
  EXPECT_EQ(data.GiftClaimedCount, 1);
  data.ResetGift();
  EXPECT_FALSE(data.GiftClaimed);
  EXPECT_EQ(data.GiftCountdownTimer, 600);
  EXPECT_EQ(available, 2);
  Advance(1.0f);
  EXPECT_EQ(data.GiftCountdownTimer, 599);
}

// Bit n stands for zone n, and counting starts at bit 0 and stops at the first gap. 0b101 gives 0
// because zone 1 is missing, and 0b110 gives 0 because the run never begins. With all 32 bits set
// the answer is 31, so the scan has to stop at the width of the set.
TEST_F(GameplayDataTest, HighestUnlockedZoneIsTheEndOfTheUnbrokenRun) {
  Initialize();
  struct Case {
    int bits;
    int highest;
  };
  for (const Case& c :
       {Case{0b000, 0}, Case{0b001, 0}, Case{0b101, 0}, Case{0b011, 1}, Case{0b111, 2}, Case{0b110, 0}, Case{-1, 31}}) {
    data.zoneUnlockStateBitSet = BitSet32(c.bits);
    EXPECT_EQ(data.GetHighestUnlockedZoneIndex(), c.highest) << c.bits;
  }
  // The last case left every unlock bit set, yet zone 1 is not visited, so visits are recorded
  // apart from unlocks.
  data.MarkZoneAsVisited(2);
  EXPECT_TRUE(data.IsZoneVisited(2));
  EXPECT_FALSE(data.IsZoneVisited(1));
}

// Times add up per zone, here 30.5 + 10 = 40.5, which float holds exactly. Zone 7 is out of range:
// adding to it is dropped without growing the list, and reading it gives 0.
TEST_F(GameplayDataTest, IdleTimesArePerZone) {
  Initialize();
  ASSERT_EQ(data.zoneIdleTimes.size(), 3u);
  data.AddToStoredZoneIdleTime(1, 30.5f);
  data.AddToStoredZoneIdleTime(1, 10.0f);
  data.AddToStoredZoneIdleTime(7, 10.0f);  // no such zone: ignored
  EXPECT_EQ(data.GetStoredZoneIdleTime(1), 40.5f);
  EXPECT_EQ(data.GetStoredZoneIdleTime(7), 0.0f);
  data.ResetStoredZoneIdleTime(1);
  EXPECT_EQ(data.GetStoredZoneIdleTime(1), 0.0f);
}

// Zones open at levels 0, 10 and 20, so level 12 sets bits 0 and 1, level 25 sets all three, and
// level 9 just the first. A record already at version 1 keeps its stored bits even when they
// disagree with its level. Versions of 0 or below are raised to 1, so the derivation is not
// repeated on the next load.
TEST_F(GameplayDataTest, AVersionZeroRecordUnlocksTheZonesItsLevelReached) {
  struct Case {
    int version;
    int level;
    int storedBits;
    int expectedBits;
  };
  for (const Case& c : {Case{0, 12, 0, 0b011}, Case{0, 25, 0, 0b111}, Case{0, 0, 0, 0b001}, Case{1, 12, 0b100, 0b100},
                        Case{-3, 9, 0, 0b001}}) {
    GameplayData record;
    record.version = c.version;
    record.UnlockProgressLevel = c.level;
    record.zoneUnlockStateBitSet = BitSet32(c.storedBits);
    record.Initialize(config);
    EXPECT_EQ(record.zoneUnlockStateBitSet.Value(), c.expectedBits) << c.version << " " << c.level;
    EXPECT_EQ(record.version, c.version <= 0 ? 1 : c.version);
  }
}

// Existing records stay the same objects, a stored upgrade level survives, and missing upgrade
// states are filled from the zone's own table: 400 for speed in zone 1, 300 and 600 in the new
// third record.
TEST_F(GameplayDataTest, AShortStaffListIsExtendedWithTheZonesDefaultTables) {
  auto first = std::make_shared<StaffStateData>();
  first->HandCapacityUpgradeState =
      std::make_shared<Tamberlin::Data::UpgradeState>(Tamberlin::Data::UpgradeState{1, 0});
  data.staffGroupDataList = {first, std::make_shared<StaffStateData>()};
  Initialize();
  ASSERT_EQ(data.staffGroupDataList.size(), 3u);
  EXPECT_EQ(data.staffGroupDataList[0], first);
  EXPECT_EQ(first->HandCapacityUpgradeState->CurrentUpgradeLevel, 1) << "kept";
  ASSERT_NE(data.staffGroupDataList[2], nullptr);
  EXPECT_EQ(data.staffGroupDataList[2]->HandCapacityUpgradeState->NextUpgradePrice, 300);
  EXPECT_EQ(data.staffGroupDataList[2]->MovementSpeedUpgradeState->NextUpgradePrice, 600);
  EXPECT_EQ(data.GetStaffStateForZone(1)->MovementSpeedUpgradeState->NextUpgradePrice, 400);
  // A list that is already long enough is left at its length, so four entries stay four and no
  // stored staff progress is dropped.
  EXPECT_EQ(GameplayData::MigrateStaffGroupDataIfNeeded(std::vector<std::shared_ptr<StaffStateData>>(4)).size(), 4u);
}

// Unlike the staff list, this one is fitted to the zone count in both directions: new zones start
// at 0 and surplus entries are cut from the end.
TEST_F(GameplayDataTest, IdleTimesFollowTheZoneCountKeepingValues) {
  data.zoneIdleTimes = {5.0f};
  Initialize();
  EXPECT_EQ(data.zoneIdleTimes, (std::vector<float>{5.0f, 0.0f, 0.0f}));
  GameplayData longer;
  longer.zoneIdleTimes = {1, 2, 3, 4};
  longer.Initialize(config);
  EXPECT_EQ(longer.zoneIdleTimes, (std::vector<float>{1, 2, 3}));
}

// The new player starts at level 0, so the next prices are those of the second table rows, 100 and
// 150. The returned configuration is the shared one, not a copy, and the visitor pace comes from
// the normal values, not the peak-hour ones.
TEST_F(GameplayDataTest, APlayerRecordIsCreatedFromTheTables) {
  Initialize();
  auto [playerConfig, player] = data.LoadPlayerStateData();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(playerConfig, &config->Player);
  EXPECT_EQ(player->HandCapacityUpgradeState->CurrentUpgradeLevel, 0);
  EXPECT_EQ(player->HandCapacityUpgradeState->NextUpgradePrice, 100);
  EXPECT_EQ(player->MovementSpeedUpgradeState->NextUpgradePrice, 150);
  EXPECT_EQ(data.visitorData->MovementSpeed, 3.5f);
  EXPECT_EQ(data.visitorData->ZooSiteVisitDuration, 4.0f);
}

// Loading a site that has no record creates one that is locked at its configured price and stores
// it, so a second call returns the same object. Callers can therefore hold on to the state they
// were given.
TEST_F(GameplayDataTest, MissingSiteRecordsAreCreatedWithTheirConfiguredDefaults) {
  Initialize();
  data.SetCurrentZone(1);
  auto zoo = data.LoadZooSiteStateData(Id(11));
  ASSERT_TRUE(zoo.config && zoo.state);
  EXPECT_EQ(zoo.state->SiteUnlockState, (UnlockState{false, 20}));
  // The price is that of the first animal slot, the next thing to buy here.
  EXPECT_EQ(zoo.state->CurrentAnimalUnlockState, (UnlockState{false, 10}));
  EXPECT_EQ(zoo.state->FoodContainerSlotCount, 2);
  EXPECT_EQ(data.LoadZooSiteStateData(Id(11)).state, zoo.state) << "the same record afterwards";
  EXPECT_EQ(data.GetZooSiteCount(), 1);

  // Passing false turns creation off, so asking about an unknown site leaves the stored set
  // unchanged.
  auto missing = data.LoadZooSiteStateData(Id(99), false);
  EXPECT_EQ(missing.state, nullptr);
  EXPECT_EQ(data.GetZooSiteCount(), 1);

  auto staff = data.LoadStaffSiteStateData(StaffType::Feed, Id(12));
  ASSERT_TRUE(staff.config && staff.state);
  EXPECT_EQ(staff.state->SiteUnlockState, (UnlockState{false, 40}));
  EXPECT_EQ(staff.state->CurrentAdsWatchCountToHire, 3);
  // The pure variant is a plain lookup without a configuration: it finds the record just created
  // and gives null for an unknown identifier.
  EXPECT_EQ(data.LoadStaffSiteStateDataPure(Id(12)), staff.state);
  EXPECT_EQ(data.LoadStaffSiteStateDataPure(Id(98)), nullptr);

  EXPECT_EQ(data.LoadStorageSiteStateData(ItemType::RedMeat, Id(13)).state->SiteUnlockState, (UnlockState{false, 50}));
  EXPECT_EQ(data.LoadTransformationSiteStateData(Id(17)).state->SiteUnlockState, (UnlockState{false, 70}));
  EXPECT_EQ(data.LoadUnlockableWrapperSiteStateData(Id(18)).state->SiteUnlockState, (UnlockState{false, 5}));
  FishingSiteConfig pier;
  pier.UnlockCost = 80;
  // The fishing site's configuration is handed in by the caller, and its price goes into the new
  // record.
  EXPECT_EQ(data.LoadFishingSiteStateData(Id(19), pier)->SiteUnlockState, (UnlockState{false, 80}));
}

// Identifiers 21 and 22 have entries of their own and start at 900 and 1200. 18 has none and takes
// the shared UnlockCost of 5, so a piece of ground without an entry is still for sale.
TEST_F(GameplayDataTest, APieceOfGroundWithAPriceOfItsOwnStartsAtThatPriceTheOthersAtTheSharedOne) {
  WrapperUnlockCostEntry north;
  north.ID = Id(21);
  north.UnlockCost = 900;
  WrapperUnlockCostEntry east;
  east.ID = Id(22);
  east.UnlockCost = 1200;
  config->Site.unlockableWrapperSiteConfig.UnlockCosts = {north, east};
  Initialize();
  EXPECT_EQ(data.LoadUnlockableWrapperSiteStateData(Id(21)).state->SiteUnlockState, (UnlockState{false, 900}));
  EXPECT_EQ(data.LoadUnlockableWrapperSiteStateData(Id(22)).state->SiteUnlockState, (UnlockState{false, 1200}));
  EXPECT_EQ(data.LoadUnlockableWrapperSiteStateData(Id(18)).state->SiteUnlockState, (UnlockState{false, 5}));
}

TEST_F(GameplayDataTest, ANullStoredSiteRecordIsCreatedWithItsConfiguredDefaults) {
  // A saved text may hold null for a site: that site is still locked at its price, not free.
  data.zooSiteDataLookup[11] = nullptr;
  data.staffSiteDataLookup[12] = nullptr;
  data.storageSiteDataLookup[13] = nullptr;
  data.productionSiteDataLookup[14] = nullptr;
  data.transformationSiteDataLookup[17] = nullptr;
  data.unlockableWrapperSiteDataLookup[18] = nullptr;
  data.fishingSiteDataLookup[19] = nullptr;
  // The null entries are set before Initialize, as they would be after reading a save. A key that
  // exists with a null value has to be treated like a missing one, or the load would hand out a
  // null state.
  Initialize();
  data.SetCurrentZone(1);
  auto zoo = data.LoadZooSiteStateData(Id(11));
  ASSERT_NE(zoo.state, nullptr);
  EXPECT_EQ(zoo.state->SiteUnlockState, (UnlockState{false, 20}));
  EXPECT_EQ(data.zooSiteDataLookup.at(11), zoo.state) << "kept, so the next save stores it";
  // With creation turned off the record is still found, because the earlier call replaced the null
  // in the lookup.
  EXPECT_EQ(data.LoadZooSiteStateData(Id(11), false).state, zoo.state);
  auto staff = data.LoadStaffSiteStateData(StaffType::Feed, Id(12));
  ASSERT_NE(staff.state, nullptr);
  EXPECT_EQ(staff.state->SiteUnlockState, (UnlockState{false, 40}));
  auto storage = data.LoadStorageSiteStateData(ItemType::RedMeat, Id(13)).state;
  ASSERT_NE(storage, nullptr);
  EXPECT_EQ(storage->SiteUnlockState, (UnlockState{false, 50}));
  auto grass = data.LoadProductionSiteStateData(ItemType::Grass, Id(14)).state;
  ASSERT_NE(grass, nullptr);
  EXPECT_EQ(grass->SiteUnlockState, (UnlockState{false, 60}));
  auto kitchen = data.LoadTransformationSiteStateData(Id(17)).state;
  ASSERT_NE(kitchen, nullptr);
  EXPECT_EQ(kitchen->SiteUnlockState, (UnlockState{false, 70}));
  auto wrapper = data.LoadUnlockableWrapperSiteStateData(Id(18)).state;
  ASSERT_NE(wrapper, nullptr);
  EXPECT_EQ(wrapper->SiteUnlockState, (UnlockState{false, 5}));
  FishingSiteConfig pier;
  pier.UnlockCost = 80;
  auto fishing = data.LoadFishingSiteStateData(Id(19), pier);
  ASSERT_NE(fishing, nullptr);
  EXPECT_EQ(fishing->SiteUnlockState, (UnlockState{false, 80}));
}

// The item type decides which class of record is made, and each class carries its own extra state:
// slots with their next price for grass and seaweed, an interval upgrade for chicken. Code that
// casts a stored record depends on this match.
TEST_F(GameplayDataTest, ProductionRecordsTakeTheKindOfTheirProduce) {
  Initialize();
  auto grass = data.LoadProductionSiteStateData(ItemType::Grass, Id(14));
  auto* grassRecord = dynamic_cast<Tamberlin::Data::GrassProductionSiteStateData*>(grass.state.get());
  ASSERT_NE(grassRecord, nullptr);
  EXPECT_EQ(grassRecord->SlotCount, 0);
  EXPECT_EQ(grassRecord->CurrentSlotUnlockState, (UnlockState{false, 25}));
  EXPECT_EQ(grassRecord->SiteUnlockState, (UnlockState{false, 60}));

  auto weed = data.LoadProductionSiteStateData(ItemType::SeaWeed, Id(15));
  auto* weedRecord = dynamic_cast<Tamberlin::Data::SeaweedProductionSiteStateData*>(weed.state.get());
  ASSERT_NE(weedRecord, nullptr);
  EXPECT_EQ(weedRecord->CurrentSlotUnlockState, (UnlockState{false, 35}));

  auto chicken = data.LoadProductionSiteStateData(ItemType::ChickenMeat, Id(16));
  auto* chickenRecord = dynamic_cast<Tamberlin::Data::ChickenProductionSiteStateData*>(chicken.state.get());
  ASSERT_NE(chickenRecord, nullptr);
  EXPECT_EQ(chickenRecord->ProductionIntervalUpgradeState->NextUpgradePrice, 300);
  EXPECT_EQ(chickenRecord->SiteUnlockState, (UnlockState{false, 200}));

  auto other = data.LoadProductionSiteStateData(ItemType::Fish, Id(20));
  ASSERT_NE(other.state, nullptr);
  const Tamberlin::Data::ProductionSiteStateData& otherState = *other.state;
  // typeid compares the exact class. A dynamic_cast to the base would succeed for the derived
  // kinds as well and prove nothing. Fish has no site configured here, so config is null while the
  // state still exists.
  EXPECT_EQ(typeid(otherState), typeid(Tamberlin::Data::ProductionSiteStateData));
  EXPECT_EQ(other.config, nullptr);
}

// The flag tells whether some player upgrade can be paid for. Money has to stay unchanged for a
// second before it is judged again: the second deposit at 0.5 s restarts the wait, so nothing is
// published 0.9 s later, but 1.1 s later 120 covers the hand price of 100.
TEST_F(GameplayDataTest, PlayerUpgradeAvailabilityFollowsMoneyAfterASecondOfStillness) {
  Initialize();
  std::vector<bool> flags;
  bool completed = false;
  auto s = data.PlayerUpgradePurchasableStateObservable().Subscribe([&](bool v) { flags.push_back(v); },
                                                                    [&] { completed = true; });
  EXPECT_EQ(flags, (std::vector<bool>{false}));
  data.AddMoney(60);
  Advance(0.5f);
  data.AddMoney(60);  // 120: the hand upgrade (100) is now affordable
  Advance(0.9f);
  EXPECT_EQ(flags, (std::vector<bool>{false})) << "money kept changing";
  Advance(0.2f);
  EXPECT_EQ(flags, (std::vector<bool>{false, true}));

  // A change of the player record answers at once.
  auto& player = *data.playerData;
  data.SubtractMoney(100);
  // Paying and upgrading are separate steps. TryUgrade gets just the state and its table, so it
  // cannot look at the balance, and subscribers learn of the new level through NotifyStateChange.
  UpgradeStateExtensions::TryUgrade(*player.HandCapacityUpgradeState, config->Player.HandCapacityUpgradeConfig);
  player.NotifyStateChange();
  EXPECT_EQ(flags.back(), false) << "20 left, next hand level costs 300, speed 150";

  // Both at their maximum: the flag completes.
  UpgradeStateExtensions::TryUgrade(*player.HandCapacityUpgradeState, config->Player.HandCapacityUpgradeConfig);
  UpgradeStateExtensions::TryUgrade(*player.MovementSpeedUpgradeState, config->Player.MovementSpeedUpgradeConfig);
  player.NotifyStateChange();
  player.NotifyStateChange();
  EXPECT_TRUE(completed);
}

// Each stream replays once on subscribing, so the three visitor signals are that replay, the buff
// applied and the buff removed. Staff also see three: XIncome concerns neither pace nor staff and
// must not wake them.
TEST_F(GameplayDataTest, BuffsChangeTheSharedVisitorPaceAndWakeStaff) {
  Initialize();
  int visitorChanges = 0;
  int staffChanges = 0;
  auto v = data.GetVisitorStateData(VisitorType::Family)->ObservableState().Subscribe([&] { ++visitorChanges; });
  auto s = data.GetStaffStateData(2)->ObservableState().Subscribe([&] { ++staffChanges; });
  data.OnBuffApplied(BuffType::VisitorPeakHour);
  EXPECT_EQ(data.visitorData->MovementSpeed, 5.0f);
  EXPECT_EQ(data.visitorData->ZooSiteVisitDuration, 3.0f);
  data.OnBuffRemoved(BuffType::VisitorPeakHour);
  // Removing the buff brings back the configured normal speed of 3.5.
  EXPECT_EQ(data.visitorData->MovementSpeed, 3.5f);
  EXPECT_EQ(visitorChanges, 3);
  data.OnBuffApplied(BuffType::StaffSpeedup);
  data.OnBuffRemoved(BuffType::StaffSpeedup);
  data.OnBuffApplied(BuffType::XIncome);
  EXPECT_EQ(staffChanges, 3);
  // All visitor types share one record, so a single change of pace reaches every one of them.
  EXPECT_EQ(data.GetVisitorStateData(VisitorType::Single), data.GetVisitorStateData(VisitorType::Couple));
}

// Disposal must complete the streams, so that subscribers can let go, and also stop the timer.
// Three seconds later the countdown still reads 50; a timer left running would have taken it to 47
// and kept calling into the disposed record.
TEST_F(GameplayDataTest, DisposeEndsTheStreamsAndTheTimer) {
  data.GiftCountdownTimer = 50;
  Initialize();
  bool moneyDone = false;
  bool countdownDone = false;
  auto a = data.MoneyObservable().Subscribe([] {}, [&] { moneyDone = true; });
  auto b = data.GiftCountdownTimerObservable().Subscribe([] {}, [&] { countdownDone = true; });
  data.Dispose();
  EXPECT_TRUE(moneyDone);
  EXPECT_TRUE(countdownDone);
  Advance(3.0f);
  EXPECT_EQ(data.GiftCountdownTimer, 50);
}
