#include <gtest/gtest.h>

#include "data/Database.h"
#include "platform/core/Log.h"
#include "platform/data/Prefs.h"
#include "support/TempFolder.h"

using namespace Tamberlin::Data;

namespace {

std::shared_ptr<UpgradeState> Upgrade(int level, int price) {
  return std::make_shared<UpgradeState>(UpgradeState{level, price});
}

template <class Record>
std::shared_ptr<Record> Site(bool animationShown, UnlockState unlock) {
  auto record = std::make_shared<Record>();
  record->ProgressUnlockAnimationShowed = animationShown;
  record->SiteUnlockState = unlock;
  return record;
}

constexpr const char* GoldenGameplayText =
    R"({"_version":1,)"
    R"("zooSiteDataLookup":{"-2147483648":{"ProgressUnlockAnimationShowed":true,"SiteUnlockState":{"Unlocked":true,"UnlockPrice":0},)"
    R"("AnimalCount":2,"AllAnimalUnlockedOnce":false,"CurrentAnimalUnlockState":{"Unlocked":false,"UnlockPrice":150},)"
    R"("FoodContainerSlotCount":3}},)"
    R"("staffSiteDataLookup":{"1600":{"ProgressUnlockAnimationShowed":false,"SiteUnlockState":{"Unlocked":false,"UnlockPrice":40},)"
    R"("StaffCount":1,"CurrentAdsWatchCountToHire":2}},)"
    R"("storageSiteDataLookup":{"1300":{"ProgressUnlockAnimationShowed":false,"SiteUnlockState":{"Unlocked":true,"UnlockPrice":0}}},)"
    R"("productionSiteDataLookup":{)"
    R"("7":{"ProgressUnlockAnimationShowed":false,"SiteUnlockState":{"Unlocked":false,"UnlockPrice":30},"_JType":null},)"
    R"("1200":{"ProgressUnlockAnimationShowed":false,"SiteUnlockState":{"Unlocked":true,"UnlockPrice":0},"_JType":"Chicken",)"
    R"("ProductionIntervalUpgradeState":{"CurrentUpgradeLevel":1,"NextUpgradePrice":700}},)"
    R"("2200":{"ProgressUnlockAnimationShowed":true,"SiteUnlockState":{"Unlocked":true,"UnlockPrice":0},"_JType":"Grass",)"
    R"("SlotCount":2,"CurrentSlotUnlockState":{"Unlocked":false,"UnlockPrice":840}},)"
    R"("3200":{"ProgressUnlockAnimationShowed":false,"SiteUnlockState":{"Unlocked":false,"UnlockPrice":0},"_JType":"Seaweed",)"
    R"("SlotCount":0,"CurrentSlotUnlockState":{"Unlocked":false,"UnlockPrice":2500}}},)"
    R"("transformationSiteDataLookup":{},"fishingSiteDataLookup":{},)"
    R"("unlockableWrapperSiteDataLookup":{"2700":{"ProgressUnlockAnimationShowed":false,"SiteUnlockState":{"Unlocked":true,"UnlockPrice":0}}},)"
    R"("playerData":{"HandCapacityUpgradeState":{"CurrentUpgradeLevel":2,"NextUpgradePrice":800},)"
    R"("MovementSpeedUpgradeState":{"CurrentUpgradeLevel":0,"NextUpgradePrice":150}},)"
    R"("staffGroupDataList":[{"HandCapacityUpgradeState":{"CurrentUpgradeLevel":1,"NextUpgradePrice":800},)"
    R"("MovementSpeedUpgradeState":{"CurrentUpgradeLevel":0,"NextUpgradePrice":250}},null,)"
    R"({"HandCapacityUpgradeState":{"CurrentUpgradeLevel":0,"NextUpgradePrice":1200},"MovementSpeedUpgradeState":null}],)"
    R"("zoneUnlockStateBitSet":{"set":3},"zoneVisitedStateBitSet":{"set":1},"zoneIdleTimes":[0.0,12.5,0.7],)"
    R"("Money":12345,"UnlockProgressLevel":12,"TutorialFinished":true,"GiftCountdownTimer":120,"GiftClaimedCount":3,)"
    R"("BuffFreeOfferUsed":false,"HandTutorialShowed":true})";

void FillGolden(GameplayData& data) {
  data.version = 1;
  auto zoo = Site<ZooSiteStateData>(true, {true, 0});
  zoo->AnimalCount = 2;
  zoo->CurrentAnimalUnlockState = {false, 150};
  zoo->FoodContainerSlotCount = 3;
  data.zooSiteDataLookup[INT32_MIN] = zoo;
  auto staff = Site<StaffSiteStateData>(false, {false, 40});
  staff->StaffCount = 1;
  staff->CurrentAdsWatchCountToHire = 2;
  data.staffSiteDataLookup[1600] = staff;
  data.storageSiteDataLookup[1300] = Site<StorageSiteStateData>(false, {true, 0});
  data.productionSiteDataLookup[7] = Site<ProductionSiteStateData>(false, {false, 30});
  auto chicken = Site<ChickenProductionSiteStateData>(false, {true, 0});
  chicken->ProductionIntervalUpgradeState = Upgrade(1, 700);
  data.productionSiteDataLookup[1200] = chicken;
  auto grass = Site<GrassProductionSiteStateData>(true, {true, 0});
  grass->SlotCount = 2;
  grass->CurrentSlotUnlockState = {false, 840};
  data.productionSiteDataLookup[2200] = grass;
  auto weed = Site<SeaweedProductionSiteStateData>(false, {false, 0});
  weed->CurrentSlotUnlockState = {false, 2500};
  data.productionSiteDataLookup[3200] = weed;
  data.unlockableWrapperSiteDataLookup[2700] = Site<UnlockableWrapperSiteStateData>(false, {true, 0});
  data.playerData = std::make_shared<PlayerStateData>();
  data.playerData->HandCapacityUpgradeState = Upgrade(2, 800);
  data.playerData->MovementSpeedUpgradeState = Upgrade(0, 150);
  auto zone0 = std::make_shared<StaffStateData>();
  zone0->HandCapacityUpgradeState = Upgrade(1, 800);
  zone0->MovementSpeedUpgradeState = Upgrade(0, 250);
  auto zone2 = std::make_shared<StaffStateData>();
  zone2->HandCapacityUpgradeState = Upgrade(0, 1200);
  data.staffGroupDataList = {zone0, nullptr, zone2};
  data.zoneUnlockStateBitSet = BitSet32(3);
  data.zoneVisitedStateBitSet = BitSet32(1);
  data.zoneIdleTimes = {0.0f, 12.5f, 0.7f};
  data.AddMoney(12345);
  data.UnlockProgressLevel = 12;
  data.TutorialFinished = true;
  data.GiftCountdownTimer = 120;
  data.GiftClaimedCount = 3;
  data.HandTutorialShowed = true;
}

std::unique_ptr<GameplayData> ReadGameplay(const std::string& text) {
  auto data = std::make_unique<GameplayData>();
  std::string error;
  EXPECT_TRUE(Database::TryRead(text, *data, error)) << error;
  return data;
}

constexpr const char* GoldenGameText =
    R"({"User":{"Money":250,"RatingDone":true,"SessionPlayed":4,"LastTimeLogOut":"2024-05-01T10:20:30.1234567+07:00",)"
    R"("CurrentGameplaySceneIndex":2,"isPlayScreenButtonShowed":false,"firstSession":false},)"
    R"("Setting":{"MusicVolume":0.5,"SoundVolume":0.3,"Haptic":false,"HighPerformance":true,"EnablePN":true,)"
    R"("RequestedPN":true,"AndroidPNIndexesV2":{"RemindComeback":42}}})";

}  // namespace

TEST(GameplayDataText, IsWrittenInTheStoredMemberOrderAndConventions) {
  GameplayData data;
  FillGolden(data);
  EXPECT_EQ(Database::ToText(data), GoldenGameplayText);
}

TEST(GameplayDataText, ReadsBackToTheSameRecordAndText) {
  auto data = ReadGameplay(GoldenGameplayText);
  EXPECT_EQ(Database::ToText(*data), GoldenGameplayText);
  ASSERT_EQ(data->zooSiteDataLookup.count(INT32_MIN), 1u) << "the most negative identifier survives";
  EXPECT_EQ(data->zooSiteDataLookup[INT32_MIN]->CurrentAnimalUnlockState.UnlockPrice, 150);
  EXPECT_EQ(data->staffGroupDataList.size(), 3u);
  EXPECT_EQ(data->staffGroupDataList[1], nullptr);
  EXPECT_EQ(data->staffGroupDataList[2]->MovementSpeedUpgradeState, nullptr);
  EXPECT_EQ(data->zoneIdleTimes[2], 0.7f);
  EXPECT_TRUE(data->zoneUnlockStateBitSet.IsSet(1));
}

TEST(GameplayDataText, ProductionRecordsAreMadeByTheirDiscriminator) {
  struct Case {
    const char* member;  // the "_JType" member, or nothing
    const std::type_info& type;
  };
  const Case cases[] = {
      {R"("_JType":"Grass",)", typeid(GrassProductionSiteStateData)},
      {R"("_JType":"Seaweed",)", typeid(SeaweedProductionSiteStateData)},
      {R"("_JType":"Chicken",)", typeid(ChickenProductionSiteStateData)},
      {R"("_JType":"grass",)", typeid(ProductionSiteStateData)},
      {R"("_JType":"Cow",)", typeid(ProductionSiteStateData)},
      {R"("_JType":null,)", typeid(ProductionSiteStateData)},
      {R"("_JType":5,)", typeid(ProductionSiteStateData)},
      {"", typeid(ProductionSiteStateData)},
  };
  for (const Case& c : cases) {
    const std::string text = std::string(R"({"productionSiteDataLookup":{"-9":{)") + c.member +
                             R"("SiteUnlockState":{"Unlocked":true,"UnlockPrice":0},"SlotCount":4}}})";
    auto data = ReadGameplay(text);
    const auto& record = data->productionSiteDataLookup.at(-9);
    EXPECT_EQ(typeid(*record), c.type) << c.member;
    EXPECT_TRUE(record->SiteUnlockState.Unlocked) << c.member;
    if (auto* grass = dynamic_cast<GrassProductionSiteStateData*>(record.get())) {
      EXPECT_EQ(grass->SlotCount, 4);
    }
  }
}

TEST(GameplayDataText, AGrassRecordKeepsItsSlotsThroughAWriteAndARead) {
  GameplayData data;
  auto grass = std::make_shared<GrassProductionSiteStateData>();
  grass->SlotCount = 3;
  data.productionSiteDataLookup[42] = grass;
  const std::string text = Database::ToText(data);
  EXPECT_NE(
      text.find(
          R"("42":{"ProgressUnlockAnimationShowed":false,"SiteUnlockState":{"Unlocked":false,"UnlockPrice":0},"_JType":"Grass","SlotCount":3)"),
      std::string::npos)
      << text;
  auto back = ReadGameplay(text);
  auto* read = dynamic_cast<GrassProductionSiteStateData*>(back->productionSiteDataLookup.at(42).get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->SlotCount, 3);
}

TEST(GameplayDataText, MembersInAnyOrderAndUnknownMembersAreFine) {
  auto data = ReadGameplay(
      R"({"HandTutorialShowed":true,"future":{"a":[1,2]},"Money":7,"zooSiteDataLookup":{"5":{"AnimalCount":1,"Hat":"red"}},"_version":1})");
  EXPECT_EQ(data->Money(), 7);
  EXPECT_TRUE(data->HandTutorialShowed);
  EXPECT_EQ(data->zooSiteDataLookup.at(5)->AnimalCount, 1);
  EXPECT_EQ(data->zooSiteDataLookup.at(5)->FoodContainerSlotCount, 1) << "absent members keep their defaults";
}

TEST(GameplayDataText, ARecordWithoutPlayerIdleTimesOrVersionIsCompletedAndMigrated) {
  auto config = std::make_shared<GameplayConfig>();
  config->ZoneConfigs.resize(3);
  for (int zone = 0; zone < 3; ++zone) config->ZoneConfigs[zone].ID = UniqueGuidRef{SmallGuid(100 * (zone + 1)), {}};
  config->ProgressUnlockConfig.ProgressUnlockEntries = {{UniqueGuidRef{SmallGuid(200), {}}, {10, false}},
                                                        {UniqueGuidRef{SmallGuid(300), {}}, {20, false}}};
  config->Player.HandCapacityUpgradeConfig.entries = {{5, 0}, {7, 100}};
  config->Visitor.visitorConfigs.resize(1);
  config->Visitor.visitorConfigs[0].SpawnProbability = 1;
  std::string error;
  ASSERT_TRUE(config->Initialize(error)) << error;

  auto data = ReadGameplay(R"({"Money":40,"UnlockProgressLevel":12,"staffGroupDataList":[null,null]})");
  EXPECT_EQ(data->version, 0);
  EXPECT_EQ(data->playerData, nullptr);
  data->Initialize(config);
  EXPECT_EQ(data->version, 1);
  ASSERT_NE(data->playerData, nullptr);
  EXPECT_EQ(data->playerData->HandCapacityUpgradeState->NextUpgradePrice, 100);
  EXPECT_EQ(data->zoneIdleTimes, (std::vector<float>{0, 0, 0}));
  EXPECT_EQ(data->staffGroupDataList.size(), 3u);
  EXPECT_EQ(data->zoneUnlockStateBitSet.Value(), 0b011);
  // Written again, it carries everything the current schema stores.
  auto again = ReadGameplay(Database::ToText(*data));
  EXPECT_EQ(again->version, 1);
  EXPECT_NE(again->playerData, nullptr);
  data->Dispose();
}

TEST(GameplayDataText, TextsThatAreNotTheRecordAreRefused) {
  for (const char* text : {R"({"Money":"lots"})", R"({"zooSiteDataLookup":{"five":{}}})", R"({"playerData":[1]})",
                           R"({"zoneIdleTimes":[1,"x"]})", R"([1,2])", "{\"Money\":3", ""}) {
    GameplayData data;
    std::string error;
    EXPECT_FALSE(Database::TryRead(text, data, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(GameDataText, IsWrittenInTheStoredMemberOrderAndReadsBack) {
  GameData data;
  data.User.Money = 250;
  data.User.RatingDone = true;
  data.User.SessionPlayed = 4;
  data.User.LastTimeLogOut = platform::DateTime(1714533630LL * platform::DateTime::TicksPerSecond + 1234567, 420);
  data.User.CurrentGameplaySceneIndex = 2;
  data.User.firstSession = false;
  data.Setting.SoundVolume = 0.3f;
  data.Setting.Haptic = false;
  data.Setting.EnablePN = true;
  data.Setting.RequestedPN = true;
  data.Setting.AndroidPNIndexesV2[PushNotificationType::RemindComeback] = 42;
  EXPECT_EQ(Database::ToText(data), GoldenGameText);

  GameData back;
  std::string error;
  ASSERT_TRUE(Database::TryRead(GoldenGameText, back, error)) << error;
  EXPECT_EQ(back.Setting.AndroidPNIndexesV2.at(PushNotificationType::RemindComeback), 42);
  EXPECT_EQ(back.User.LastTimeLogOut, data.User.LastTimeLogOut);
  EXPECT_EQ(back.User.LastTimeLogOut.OffsetMinutes(), 420);
  EXPECT_EQ(Database::ToText(back), GoldenGameText);
}

TEST(GameDataText, AbsentMembersKeepTheirDefaults) {
  GameData data;
  std::string error;
  ASSERT_TRUE(Database::TryRead(R"({"User":{"Money":3},"Setting":{"Haptic":false}})", data, error)) << error;
  EXPECT_EQ(data.User.Money, 3);
  EXPECT_TRUE(data.Setting.HighPerformance);
  EXPECT_TRUE(data.Setting.AndroidPNIndexesV2.empty());
  EXPECT_EQ(data.Setting.SoundVolume, 0.7f);
  EXPECT_TRUE(data.User.firstSession);
}

TEST(GameDataText, ANewRecordHoldsTheDefaults) {
  const GameData data;
  const std::string text = Database::ToText(data);
  EXPECT_NE(text.find(R"("Setting":{"MusicVolume":0.5,"SoundVolume":0.7,"Haptic":true,"HighPerformance":true,)"
                      R"("EnablePN":false,"RequestedPN":false,"AndroidPNIndexesV2":{}})"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(R"("CurrentGameplaySceneIndex":0,"isPlayScreenButtonShowed":false,"firstSession":true)"),
            std::string::npos);
  EXPECT_LT(std::abs(platform::DateTime::Now().SecondsSince(data.User.LastTimeLogOut)), 60.0) << "stamped when created";
}

namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Prefs::Install(std::make_unique<platform::Prefs>(folder.path()));
    platform::Log::SetThreshold(platform::Log::Level::Off);
  }
  void TearDown() override {
    platform::Prefs::Install(nullptr);
    platform::Log::SetThreshold(platform::Log::Level::Info);
  }
  testing_support::TempFolder folder;
};

}  // namespace

TEST_F(DatabaseTest, SavesReachTheDiskAndLoadBack) {
  EXPECT_FALSE(Database::LoadData().has_value());
  EXPECT_EQ(Database::LoadGameplayData(), nullptr);
  GameData game;
  game.User.SessionPlayed = 9;
  Database::SaveData(game);
  GameplayData gameplay;
  FillGolden(gameplay);
  Database::SaveGameplayData(gameplay);

  // What a new run of the game finds.
  platform::Prefs::Install(std::make_unique<platform::Prefs>(folder.path()));
  EXPECT_EQ(Database::LoadData()->User.SessionPlayed, 9);
  auto loaded = Database::LoadGameplayData();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Database::ToText(*loaded), GoldenGameplayText);
}

TEST_F(DatabaseTest, AFirstStartSavesTheNewRecordAtOnce) {
  const GameData first = Database::Start(folder.path());
  EXPECT_TRUE(platform::Prefs(folder.path()).HasKey("GameData"));
  const GameData second = Database::Start(folder.path());
  EXPECT_EQ(second.User.LastTimeLogOut, first.User.LastTimeLogOut) << "the stored record, not a new one";
}

TEST_F(DatabaseTest, AnUnreadableSaveIsKeptAsideNotOverwritten) {
  platform::Prefs::Current().SetString("GameplayData", R"({"Money": "a lot"})");
  EXPECT_EQ(Database::LoadGameplayData(), nullptr);
  std::vector<std::string> kept;
  for (const std::string& name : folder.List()) {
    if (name.rfind("GameplayData.unreadable-", 0) == 0) kept.push_back(name);
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(folder.Read(kept[0]), R"({"Money": "a lot"})");
  // The caller starts fresh and its next save replaces the key.
  GameplayData fresh;
  Database::SaveGameplayData(fresh);
  EXPECT_NE(Database::LoadGameplayData(), nullptr);
  EXPECT_TRUE(folder.Exists(kept[0]));
}
