/*
 * Pins down the stored JSON of the two saved records, GameplayData and GameData, and how Database
 * loads and saves them. The text tests compare ToText with golden strings, then feed TryRead
 * reordered, partial, damaged and malformed input. Malformed text is refused as a whole, while a
 * single bad member falls back to its default with one warning that names its path. The
 * DatabaseTest cases go through the installed Prefs on a temporary folder, and open a second Prefs
 * on that folder when they need to see what reached the disk. They also check that a damaged save
 * is copied aside before a later save may replace it.
 */
#include <functional>

#include <gtest/gtest.h>

#include "data/Database.h"
#include "platform/core/Log.h"
#include "platform/data/Prefs.h"
#include "support/FileSizeLimit.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace Tamberlin::Data;

namespace {

std::shared_ptr<UpgradeState> Upgrade(int level, int price) {
  return std::make_shared<UpgradeState>(UpgradeState{level, price});
}

// Sets the two members that the site records have in common; whatever else a record type holds
// stays at its default until the caller fills it in.
template <class Record>
std::shared_ptr<Record> SiteRecord(bool animationShown, UnlockState unlock) {
  auto record = std::make_shared<Record>();
  record->ProgressUnlockAnimationShowed = animationShown;
  record->SiteUnlockState = unlock;
  return record;
}

// The text has no spaces and its members stand in a fixed order. Site identifiers are sorted as
// numbers, so "7" comes before "1200", which sorting as strings would reverse. In production
// records "_JType" follows the shared members and precedes those of the specific type, and is null
// for a plain record.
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

// Has to stay in step with GoldenGameplayText: a value changed here must change there too. Members
// left unset, such as AllAnimalUnlockedOnce and BuffFreeOfferUsed, appear in the text with their
// defaults.
void FillGolden(GameplayData& data) {
  data.version = 1;
  auto zoo = SiteRecord<ZooSiteStateData>(true, {true, 0});
  zoo->AnimalCount = 2;
  zoo->CurrentAnimalUnlockState = {false, 150};
  zoo->FoodContainerSlotCount = 3;
  data.zooSiteDataLookup[INT32_MIN] = zoo;
  auto staff = SiteRecord<StaffSiteStateData>(false, {false, 40});
  staff->StaffCount = 1;
  staff->CurrentAdsWatchCountToHire = 2;
  data.staffSiteDataLookup[1600] = staff;
  data.storageSiteDataLookup[1300] = SiteRecord<StorageSiteStateData>(false, {true, 0});
  // The base type is used on purpose here, since it is the record that writes "_JType":null.
  data.productionSiteDataLookup[7] = SiteRecord<ProductionSiteStateData>(false, {false, 30});
  auto chicken = SiteRecord<ChickenProductionSiteStateData>(false, {true, 0});
  chicken->ProductionIntervalUpgradeState = Upgrade(1, 700);
  data.productionSiteDataLookup[1200] = chicken;
  auto grass = SiteRecord<GrassProductionSiteStateData>(true, {true, 0});
  grass->SlotCount = 2;
  grass->CurrentSlotUnlockState = {false, 840};
  data.productionSiteDataLookup[2200] = grass;
  // SlotCount is not set, so the text shows the default 0 next to a slot price of 2500.
  auto weed = SiteRecord<SeaweedProductionSiteStateData>(false, {false, 0});
  weed->CurrentSlotUnlockState = {false, 2500};
  data.productionSiteDataLookup[3200] = weed;
  data.unlockableWrapperSiteDataLookup[2700] = SiteRecord<UnlockableWrapperSiteStateData>(false, {true, 0});
  data.playerData = std::make_shared<PlayerStateData>();
  data.playerData->HandCapacityUpgradeState = Upgrade(2, 800);
  data.playerData->MovementSpeedUpgradeState = Upgrade(0, 150);
  auto zone0 = std::make_shared<StaffStateData>();
  zone0->HandCapacityUpgradeState = Upgrade(1, 800);
  zone0->MovementSpeedUpgradeState = Upgrade(0, 250);
  auto zone2 = std::make_shared<StaffStateData>();
  zone2->HandCapacityUpgradeState = Upgrade(0, 1200);
  // The null in the middle must be written as null and not skipped, or the third group would move
  // to index 1.
  data.staffGroupDataList = {zone0, nullptr, zone2};
  // The value 3 sets bits 0 and 1, so zones 0 and 1 are unlocked; the visited set below holds bit
  // 0 alone.
  data.zoneUnlockStateBitSet = BitSet32(3);
  data.zoneVisitedStateBitSet = BitSet32(1);
  // 0.7f has to be written as 0.7. Widened to double first, it would print as 0.69999998 and more
  // digits.
  data.zoneIdleTimes = {0.0f, 12.5f, 0.7f};
  // Money starts at 0 in a new record, so adding 12345 leaves exactly that amount.
  data.AddMoney(12345);
  data.UnlockProgressLevel = 12;
  data.TutorialFinished = true;
  data.GiftCountdownTimer = 120;
  data.GiftClaimedCount = 3;
  data.HandTutorialShowed = true;
}

// A refused text fails the test without stopping it, and the caller gets the record in either
// case, so it never has to check for null.
std::unique_ptr<GameplayData> ReadGameplay(const std::string& text) {
  auto data = std::make_unique<GameplayData>();
  std::string error;
  EXPECT_TRUE(Database::TryRead(text, *data, error)) << error;
  return data;
}

// The time keeps seven fractional digits and its own offset instead of being turned into UTC, and
// the notification map is keyed by name, not by number.
constexpr const char* GoldenGameText =
    R"({"User":{"Money":250,"RatingDone":true,"SessionPlayed":4,"LastTimeLogOut":"2024-05-01T10:20:30.1234567+07:00",)"
    R"("CurrentGameplaySceneIndex":2,"isPlayScreenButtonShowed":false,"firstSession":false},)"
    R"("Setting":{"MusicVolume":0.5,"SoundVolume":0.3,"Haptic":false,"HighPerformance":true,"EnablePN":true,)"
    R"("RequestedPN":true,"AndroidPNIndexesV2":{"RemindComeback":42}}})";

}  // namespace

// The whole text is compared, so a renamed, moved or added member fails here even when reading
// would still cope with it.
TEST(GameplayDataText, IsWrittenInTheStoredMemberOrderAndConventions) {
  GameplayData data;
  FillGolden(data);
  EXPECT_EQ(Database::ToText(data), GoldenGameplayText);
}

TEST(GameplayDataText, ReadsBackToTheSameRecordAndText) {
  // Writing the record again shows that reading lost nothing the text holds; the checks after it
  // look at the values in memory.
  auto data = ReadGameplay(GoldenGameplayText);
  EXPECT_EQ(Database::ToText(*data), GoldenGameplayText);
  // The magnitude 2147483648 does not fit in a 32-bit int, so a reader that parsed the digits
  // first and negated them afterwards would overflow on this key.
  ASSERT_EQ(data->zooSiteDataLookup.count(INT32_MIN), 1u) << "the most negative identifier survives";
  EXPECT_EQ(data->zooSiteDataLookup[INT32_MIN]->CurrentAnimalUnlockState.UnlockPrice, 150);
  EXPECT_EQ(data->staffGroupDataList.size(), 3u);
  // Null stays null on reading, both as a list entry and as a member of a record; no default
  // object is put in its place.
  EXPECT_EQ(data->staffGroupDataList[1], nullptr);
  EXPECT_EQ(data->staffGroupDataList[2]->MovementSpeedUpgradeState, nullptr);
  // Exact equality holds because the short decimal text reads back to the same nearest float.
  EXPECT_EQ(data->zoneIdleTimes[2], 0.7f);
  EXPECT_TRUE(data->zoneUnlockStateBitSet.IsSet(1));
}

// The match is exact and case-sensitive. An unknown name, a null, a number or no discriminator at
// all gives the base record, and its shared members are still read.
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
    // Each member string brings its own trailing comma, so the empty one also leaves valid JSON.
    // SlotCount is present in every case and the base record has to pass over it.
    const std::string text = std::string(R"({"productionSiteDataLookup":{"-9":{)") + c.member +
                             R"("SiteUnlockState":{"Unlocked":true,"UnlockPrice":0},"SlotCount":4}}})";
    auto data = ReadGameplay(text);
    const auto& record = data->productionSiteDataLookup.at(-9);
    // Applied to a reference to a polymorphic object, typeid reports the type it was created as,
    // not the declared base.
    const ProductionSiteStateData& stored = *record;
    EXPECT_EQ(typeid(stored), c.type) << c.member;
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
  // The searched text stops after SlotCount because further members follow it. Without "_JType" in
  // the output the record would come back as the base type and its 3 slots would be lost.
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

// The version stands last here, so reading cannot depend on seeing it first. Unknown members are
// skipped at the top level, even with nested content, and inside a site record.
TEST(GameplayDataText, MembersInAnyOrderAndUnknownMembersAreFine) {
  auto data = ReadGameplay(
      R"({"HandTutorialShowed":true,"future":{"a":[1,2]},"Money":7,"zooSiteDataLookup":{"5":{"AnimalCount":1,"Hat":"red"}},"_version":1})");
  EXPECT_EQ(data->Money(), 7);
  EXPECT_TRUE(data->HandTutorialShowed);
  EXPECT_EQ(data->zooSiteDataLookup.at(5)->AnimalCount, 1);
  EXPECT_EQ(data->zooSiteDataLookup.at(5)->FoodContainerSlotCount, 1) << "absent members keep their defaults";
}

// Zones 100, 200 and 300 get progress entries of 10 for the second and 20 for the third. A record
// at level 12 has passed the first threshold but not the other, so migration sets bits 0 and 1,
// which is 0b011.
TEST(GameplayDataText, ARecordWithoutPlayerIdleTimesOrVersionIsCompletedAndMigrated) {
  auto config = std::make_shared<GameplayConfig>();
  config->ZoneConfigs.resize(3);
  for (int zone = 0; zone < 3; ++zone) config->ZoneConfigs[zone].ID = UniqueGuidRef{SmallGuid(100 * (zone + 1)), {}};
  config->ProgressUnlockConfig.ProgressUnlockEntries = {{UniqueGuidRef{SmallGuid(200), {}}, {10, false}},
                                                        {UniqueGuidRef{SmallGuid(300), {}}, {20, false}}};
  // A new player starts at the first entry, so the next upgrade price comes from the second one,
  // 100.
  config->Player.HandCapacityUpgradeConfig.entries = {{5, 0}, {7, 100}};
  config->Visitor.visitorConfigs.resize(1);
  config->Visitor.visitorConfigs[0].SpawnProbability = 1;
  std::string error;
  ASSERT_TRUE(config->Initialize(error)) << error;

  // The staff list holds two nulls for three zones, so Initialize has to lengthen it as well as
  // create the missing parts.
  auto data = ReadGameplay(R"({"Money":40,"UnlockProgressLevel":12,"staffGroupDataList":[null,null]})");
  EXPECT_EQ(data->version, 0);
  EXPECT_EQ(data->playerData, nullptr);
  // Reading leaves the gaps as they are, version 0 and no player; completing and migrating happen
  // here, because both need the configuration.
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
  // Besides wrong top-level types and cut-off text, this covers numbers too large for a double,
  // such as 1e400, whose limit is near 1.8e308. They refuse the whole text, even inside an array,
  // instead of costing one member.
  for (const char* text : {R"([1,2])", "{\"Money\":3", "", "null", R"("GameplayData")", R"({"Money":1e400})",
                           R"({"zoneIdleTimes":[-1e999]})"}) {
    GameplayData data;
    std::string error;
    EXPECT_FALSE(Database::TryRead(text, data, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

// The counterpart of the refusals above: the text is valid JSON for a record, so one wrong value
// must not cost the player the rest.
TEST(GameplayDataText, AMemberThatCannotBeReadTakesItsDefaultAndTheRestSurvives) {
  struct Case {
    const char* text;      // each also holds "UnlockProgressLevel":7, which must survive
    const char* warnedAt;  // the member the one warning names
    std::function<void(const GameplayData&)> check;
  };
  // Money is refused as a string, as 42.5 because it is not whole, and as 2147483648.0 because
  // that is one above the largest 32-bit int. Nothing is rounded or clamped; the value becomes 0.
  const Case cases[] = {
      {R"({"Money":"lots","UnlockProgressLevel":7})", "'Money'", [](const auto& d) { EXPECT_EQ(d.Money(), 0); }},
      {R"({"Money":42.5,"UnlockProgressLevel":7})", "'Money'", [](const auto& d) { EXPECT_EQ(d.Money(), 0); }},
      {R"({"Money":2147483648.0,"UnlockProgressLevel":7})", "'Money'", [](const auto& d) { EXPECT_EQ(d.Money(), 0); }},
      {R"({"TutorialFinished":1,"UnlockProgressLevel":7,"Money":3})", "'TutorialFinished'",
       [](const auto& d) {
         // The number 1 is not accepted as true. Money comes after the bad member and is still
         // read.
         EXPECT_FALSE(d.TutorialFinished);
         EXPECT_EQ(d.Money(), 3);
       }},
      {R"({"zooSiteDataLookup":{"five":{},"11":{"AnimalCount":2}},"UnlockProgressLevel":7})",
       R"('zooSiteDataLookup["five"]')",
       [](const auto& d) {
         // A key that is not a number drops its entry, so no record turns up under a made-up
         // identifier.
         ASSERT_EQ(d.zooSiteDataLookup.size(), 1u);
         EXPECT_EQ(d.zooSiteDataLookup.at(11)->AnimalCount, 2);
       }},
      {R"({"zooSiteDataLookup":{"11":{"AnimalCount":"two","FoodContainerSlotCount":3}},"UnlockProgressLevel":7})",
       R"('zooSiteDataLookup["11"].AnimalCount')",
       [](const auto& d) {
         // Only the bad member is reset; its site record and the neighbouring member stay.
         EXPECT_EQ(d.zooSiteDataLookup.at(11)->AnimalCount, 0);
         EXPECT_EQ(d.zooSiteDataLookup.at(11)->FoodContainerSlotCount, 3);
       }},
      {R"({"playerData":[1],"UnlockProgressLevel":7})", "'playerData'",
       [](const auto& d) { EXPECT_EQ(d.playerData, nullptr); }},
      {R"({"zoneIdleTimes":[1.5,"x",2.0],"UnlockProgressLevel":7})", "'zoneIdleTimes[1]'",
       [](const auto& d) {
         // A bad element is replaced by 0 and not removed, otherwise the 2.0 of zone 2 would slide
         // down to zone 1.
         EXPECT_EQ(d.zoneIdleTimes, (std::vector<float>{1.5f, 0.0f, 2.0f}));
       }},
      {R"({"staffGroupDataList":[{"HandCapacityUpgradeState":{"CurrentUpgradeLevel":2,"NextUpgradePrice":9}},"x"],)"
       R"("UnlockProgressLevel":7})",
       "'staffGroupDataList[1]'",
       [](const auto& d) {
         // The same rule for records: the bad entry keeps its place as null, and the size stays 2.
         ASSERT_EQ(d.staffGroupDataList.size(), 2u);
         EXPECT_EQ(d.staffGroupDataList[0]->HandCapacityUpgradeState->CurrentUpgradeLevel, 2);
         EXPECT_EQ(d.staffGroupDataList[1], nullptr);
       }},
      {R"({"zoneUnlockStateBitSet":{"set":"all"},"UnlockProgressLevel":7})", "'zoneUnlockStateBitSet.set'",
       [](const auto& d) { EXPECT_EQ(d.zoneUnlockStateBitSet.Value(), 0); }},
  };
  for (const Case& c : cases) {
    GameplayData data;
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(Database::TryRead(c.text, data, error, &warnings)) << c.text << ": " << error;
    EXPECT_EQ(data.UnlockProgressLevel, 7) << c.text;
    // Exactly one warning also shows that the healthy members around the bad one raise none.
    ASSERT_EQ(warnings.size(), 1u) << c.text;
    EXPECT_NE(warnings[0].find(c.warnedAt), std::string::npos) << warnings[0];
    c.check(data);
  }
}

// Null counts as absent, not as damage, so unlike the cases above it raises no warning. Initialize
// then builds what is missing.
TEST(GameplayDataText, NullWhereAnArrayOrRecordIsHeldMeansItsDefault) {
  auto config = std::make_shared<GameplayConfig>();
  config->ZoneConfigs.resize(3);
  config->Visitor.visitorConfigs.resize(1);
  config->Visitor.visitorConfigs[0].SpawnProbability = 1;
  std::string error;
  ASSERT_TRUE(config->Initialize(error)) << error;

  GameplayData data;
  std::vector<std::string> warnings;
  ASSERT_TRUE(Database::TryRead(R"({"_version":1,"zoneIdleTimes":null,"staffGroupDataList":null,"playerData":null,)"
                                R"("zooSiteDataLookup":null,"productionSiteDataLookup":{"4":null},"Money":55})",
                                data, error, &warnings))
      << error;
  // The message calls front(), which is evaluated only when the check fails, and then the list has
  // at least one entry.
  EXPECT_TRUE(warnings.empty()) << warnings.front();
  EXPECT_EQ(data.Money(), 55);
  data.Initialize(config);
  EXPECT_EQ(data.zoneIdleTimes, (std::vector<float>{0, 0, 0}));
  ASSERT_EQ(data.staffGroupDataList.size(), 3u);
  EXPECT_NE(data.staffGroupDataList[2], nullptr);
  EXPECT_NE(data.playerData, nullptr);
  // Identifier 4 was stored as null; loading its state must still hand out a usable record.
  EXPECT_NE(data.LoadProductionSiteStateData(ItemType::Grass, UniqueGuidRef{SmallGuid(4), {}}).state, nullptr);
  data.Dispose();
}

// Whether a number is whole is judged by its value and not its spelling: 42.0 and 3e0 pass without
// a warning, where 42.5 is rejected.
TEST(GameplayDataText, AWholeNumberWrittenWithAFractionIsRead) {
  GameplayData data;
  std::string error;
  std::vector<std::string> warnings;
  ASSERT_TRUE(Database::TryRead(R"({"Money":42.0,"GiftClaimedCount":3e0})", data, error, &warnings)) << error;
  EXPECT_EQ(data.Money(), 42);
  EXPECT_EQ(data.GiftClaimedCount, 3);
  EXPECT_TRUE(warnings.empty());
}

TEST(GameDataText, AMemberThatCannotBeReadTakesItsDefaultAndTheRestSurvives) {
  struct Case {
    const char* text;  // each also holds "SessionPlayed":4, which must survive
    const char* warnedAt;
    std::function<void(const GameData&)> check;
  };
  // An unreadable log-out time falls back to the current time, hence the 60 second margin. A
  // Setting that is not an object is replaced by the defaults as a whole, with a single warning.
  const Case cases[] = {
      {R"({"User":{"LastTimeLogOut":"yesterday","SessionPlayed":4}})", "'User.LastTimeLogOut'",
       [](const auto& d) { EXPECT_LT(std::abs(platform::DateTime::Now().SecondsSince(d.User.LastTimeLogOut)), 60.0); }},
      {R"({"User":{"SessionPlayed":4},"Setting":{"AndroidPNIndexesV2":{"Bogus":3,"RemindComeback":1}}})",
       R"('Setting.AndroidPNIndexesV2["Bogus"]')",
       [](const auto& d) {
         // The unknown notification name is dropped by itself, and the known one beside it is
         // kept.
         EXPECT_EQ(d.Setting.AndroidPNIndexesV2.size(), 1u);
         EXPECT_EQ(d.Setting.AndroidPNIndexesV2.at(PushNotificationType::RemindComeback), 1);
       }},
      {R"({"User":{"SessionPlayed":4},"Setting":{"MusicVolume":"loud","SoundVolume":0.2}})", "'Setting.MusicVolume'",
       [](const auto& d) {
         EXPECT_EQ(d.Setting.MusicVolume, 0.5f);
         EXPECT_EQ(d.Setting.SoundVolume, 0.2f);
       }},
      {R"({"User":{"SessionPlayed":4},"Setting":7})", "'Setting'",
       [](const auto& d) { EXPECT_TRUE(d.Setting.Haptic); }},
  };
  for (const Case& c : cases) {
    GameData data;
    std::string error;
    std::vector<std::string> warnings;
    ASSERT_TRUE(Database::TryRead(c.text, data, error, &warnings)) << c.text << ": " << error;
    EXPECT_EQ(data.User.SessionPlayed, 4) << c.text;
    ASSERT_EQ(warnings.size(), 1u) << c.text;
    EXPECT_NE(warnings[0].find(c.warnedAt), std::string::npos) << warnings[0];
    c.check(data);
  }
}

TEST(GameDataText, IsWrittenInTheStoredMemberOrderAndReadsBack) {
  GameData data;
  data.User.Money = 250;
  data.User.RatingDone = true;
  data.User.SessionPlayed = 4;
  // 1714533630 seconds is 03:20:30 UTC on 1 May 2024; the offset of 420 minutes makes it
  // 10:20:30+07:00. The 1234567 extra ticks become the fraction .1234567, as a second has ten
  // million ticks.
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
  // The offset is checked on its own, so the test does not rely on whether comparing two times
  // takes it into account.
  EXPECT_EQ(back.User.LastTimeLogOut.OffsetMinutes(), 420);
  EXPECT_EQ(Database::ToText(back), GoldenGameText);
}

// The defaults checked here include true and 0.7, so a reader that cleared absent members to zero
// or false would fail.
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

// The text is searched in parts instead of compared whole, because the log-out time differs on
// every run.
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

// Each test gets its own empty folder with a Prefs installed on it, which is where Database loads
// and saves.
class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Prefs::Install(std::make_unique<platform::Prefs>(folder.path()));
    platform::Log::SetThreshold(platform::Log::Level::Off);
  }
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the Prefs is released while its
    // folder still exists.
    platform::Prefs::Install(nullptr);
    platform::Log::SetThreshold(platform::Log::Level::Info);
  }
  testing_support::TempFolder folder;
};

}  // namespace

TEST_F(DatabaseTest, SavesReachTheDiskAndLoadBack) {
  // With nothing stored, loading gives an empty result for one record and null for the other,
  // which callers must check before use.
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
  // This Prefs has never seen the saved values in memory, so they can only come from the files.
  EXPECT_EQ(Database::LoadData()->User.SessionPlayed, 9);
  auto loaded = Database::LoadGameplayData();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(Database::ToText(*loaded), GoldenGameplayText);
}

TEST_F(DatabaseTest, AFirstStartSavesTheNewRecordAtOnce) {
  const GameData first = Database::Start(folder.path());
  // A separate Prefs reads the folder afresh, which proves that Start wrote the record out and did
  // not merely hold it in memory.
  EXPECT_TRUE(platform::Prefs(folder.path()).HasKey("GameData"));
  // Every new record is stamped with its creation time, so an equal time in the second result
  // shows that it was loaded.
  const GameData second = Database::Start(folder.path());
  EXPECT_EQ(second.User.LastTimeLogOut, first.User.LastTimeLogOut) << "the stored record, not a new one";
}

TEST_F(DatabaseTest, AnUnreadableSaveIsKeptAsideNotOverwritten) {
  for (const char* text : {R"({"Money": 3)", R"({"Money": 1e400})"}) {
    // A folder for each text keeps the count of kept copies at one. It is destroyed at the end of
    // the pass, so the Prefs on it is uninstalled first.
    testing_support::TempFolder local;
    platform::Prefs::Install(std::make_unique<platform::Prefs>(local.path()));
    platform::Prefs::Current().SetString("GameplayData", text);
    EXPECT_EQ(Database::LoadGameplayData(), nullptr) << text;
    std::vector<std::string> kept;
    for (const std::string& name : local.List()) {
      // rfind with position 0 can match only at the start, so this tests for the prefix; the rest
      // of the name is left open.
      if (name.rfind("GameplayData.unreadable-", 0) == 0) kept.push_back(name);
    }
    ASSERT_EQ(kept.size(), 1u) << text;
    EXPECT_EQ(local.Read(kept[0]), text);
    // The caller starts fresh and its next save replaces the key.
    GameplayData fresh;
    // Once the original has been copied aside, the key is free again: the save goes through, and
    // the copy must outlive it.
    Database::SaveGameplayData(fresh);
    EXPECT_NE(Database::LoadGameplayData(), nullptr);
    EXPECT_TRUE(local.Exists(kept[0]));
    platform::Prefs::Install(nullptr);
  }
}

TEST_F(DatabaseTest, ADamagedMemberIsWarnedByNameAndTheOriginalKeptOnce) {
  testing_support::LogCapture log;
  // Two members are damaged, which must give two warnings but a single copy of the original.
  const std::string text = R"({"Money":"lots","UnlockProgressLevel":9,"TutorialFinished":"yes"})";
  platform::Prefs::Current().SetString("GameplayData", text);
  auto loaded = Database::LoadGameplayData();
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->UnlockProgressLevel, 9);
  // Counts the captured warnings that contain the given text, so a repeated warning fails the
  // checks just as a missing one does.
  const auto warned = [&log](std::string_view part) {
    size_t count = 0;
    for (const auto& line : log.Lines()) {
      if (line.level == platform::Log::Level::Warning && line.message.find(part) != std::string::npos) ++count;
    }
    return count;
  };
  EXPECT_EQ(warned("the saved GameplayData: field 'Money': expected an integer"), 1u);
  EXPECT_EQ(warned("the saved GameplayData: field 'TutorialFinished'"), 1u);
  std::vector<std::string> kept;
  for (const std::string& name : folder.List()) {
    if (name.rfind("GameplayData.unreadable-", 0) == 0) kept.push_back(name);
  }
  ASSERT_EQ(kept.size(), 1u) << "one copy for the whole record";
  EXPECT_EQ(folder.Read(kept[0]), text);
}

TEST_F(DatabaseTest, ASaveThatCouldNotBeKeptAsideIsNeverOverwritten) {
  // The first text is refused outright, the second loads with one damaged member. Both need a copy
  // aside, so both must block saving when that copy fails.
  for (const char* text : {R"({"Money": 3)", R"({"Money":"lots","UnlockProgressLevel":9})"}) {
    testing_support::TempFolder local;
    {
      // The text is flushed to disk and this Prefs is gone before the next one opens the folder,
      // so the load starts from the file as a new run would.
      platform::Prefs prefs(local.path());
      prefs.SetString("GameplayData", text);
      ASSERT_TRUE(prefs.Flush());
    }
    platform::Prefs::Install(std::make_unique<platform::Prefs>(local.path()));
    {
      // The limit lasts for this block only. It makes the copy fail during the load, and is lifted
      // before the saves below, so a save that is held back there is not held back for lack of
      // room.
      const testing_support::FileSizeLimit noRoom(8);
      Database::LoadGameplayData();
    }
    for (const std::string& name : local.List()) EXPECT_EQ(name.find(".unreadable-"), std::string::npos) << name;
    GameplayData fresh;
    // The amount makes this record differ from a default one, though any write under the key would
    // already change the stored text.
    fresh.AddMoney(1);
    Database::SaveGameplayData(fresh);
    // The refusal belongs to the one key whose copy failed, so the other record has to be saved as
    // usual.
    Database::SaveData(GameData{});
    // Read through a new Prefs, so this is the text on disk and not a value still held by the
    // installed one.
    EXPECT_EQ(platform::Prefs(local.path()).GetString("GameplayData"), text) << "left as it was";
    EXPECT_TRUE(platform::Prefs(local.path()).HasKey("GameData")) << "other keys still save";
    platform::Prefs::Install(nullptr);
  }
}
