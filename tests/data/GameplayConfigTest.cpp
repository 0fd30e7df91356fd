/*
 * Checks the shipped configuration for consistency and the loader for its error messages and
 * copying rules. Most shipped-data tests share one record through Shipped(), which loads it on
 * first use, and follow identifiers from zones to sites, animals, items and unlock levels. The
 * loader tests write their own Gameplay.json and Items.json or build records in code. The content
 * root is static state shared by the whole process, so a test that moves it has to put it back.
 */
#include "data/GameplayConfig.h"

#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "data/ConfigManager.h"
#include "platform/data/ContentLibrary.h"
#include "support/TempFolder.h"

namespace {

// The shipped configuration, loaded once.
const GameplayConfig& Shipped() {
  // The initialiser of a local static runs once, on the first call. If loading fails, that first
  // caller records the failure and gets an empty record, so later tests can still use the
  // reference and fail on their own checks instead of on a null pointer.
  static const std::shared_ptr<GameplayConfig> config = [] {
    platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data");
    std::string error;
    auto loaded = GameplayConfig::Load(error);
    EXPECT_NE(loaded, nullptr) << error;
    return loaded ? loaded : std::make_shared<GameplayConfig>();
  }();
  return *config;
}

// The order matters: ShippedMeadowLevelPrice turns a room identifier into a position here, so 2600
// means Feed, 2601 CleanPoo, 2602 Security and 2603 Cashier. Reordering the list would look up the
// wrong room.
constexpr std::array AllStaffTypes = {StaffType::Feed, StaffType::CleanPoo, StaffType::Security, StaffType::Cashier,
                                      StaffType::Fisher};

}  // namespace

// Walks from each zone to its enclosures, then to the animal, its food and the item record, so
// that a dangling identifier is reported with the name of the site that holds it. The counts are
// asserted first because later lines index zones 1 and 2 directly.
TEST(ShippedConfig, LoadsAndEveryZoneNamesConfiguredSites) {
  const GameplayConfig& config = Shipped();
  ASSERT_EQ(config.ZoneConfigs.size(), 3u);
  std::set<int> ids;
  for (size_t zone = 0; zone < config.ZoneConfigs.size(); ++zone) {
    const ZoneConfig& z = config.ZoneConfigs[zone];
    // insert reports false in its second member for a value already present, so this fails when
    // two zones share an identifier.
    EXPECT_TRUE(ids.insert(z.ID.Value.Value()).second);
    EXPECT_FALSE(z.ZooSiteIDs.empty()) << zone;
    for (const UniqueGuidRef& id : z.ZooSiteIDs) {
      const ZooSiteConfig* site = config.Site.GetZooSiteConfig(id.Value.Value());
      ASSERT_NE(site, nullptr) << id.FriendlyName;
      // Prices and progress identifiers are parallel lists with one element per animal slot. A
      // shorter list would leave a slot without a price or a gate.
      EXPECT_EQ(site->AnimalUnlockInfos.size(), static_cast<size_t>(site->MaxAnimalCount)) << id.FriendlyName;
      EXPECT_EQ(site->AnimalProgressUnlockIDs.size(), static_cast<size_t>(site->MaxAnimalCount)) << id.FriendlyName;
      // Its animal, that animal's food and the food's item record exist.
      const AnimalConfig* animal = config.Animal.GetItem(site->AnimalType);
      ASSERT_NE(animal, nullptr) << id.FriendlyName;
      EXPECT_NE(config.Item.GetItem(animal->FoodType), nullptr) << id.FriendlyName;
    }
    for (StaffType type : {StaffType::Feed, StaffType::CleanPoo, StaffType::Cashier, StaffType::Security}) {
      // Rooms are looked up by kind and zone index, not by identifier, so the list of room groups
      // has to follow the order of ZoneConfigs.
      const StaffSiteConfig* room = config.Site.GetStaffSiteConfig(type, static_cast<int>(zone));
      ASSERT_NE(room, nullptr) << zone << " " << platform::EnumName(type);
      EXPECT_EQ(room->StaffHireCosts.size(), static_cast<size_t>(room->MaxStaffCount));
    }
    // The zone's list of room identifiers and the configured rooms are separate data; comparing
    // the counts catches a room added to just one of them.
    EXPECT_EQ(z.StaffSiteIDs.size(), config.Site.StaffSiteConfigsByZone[zone].StaffSiteConfigs.size());
  }
  EXPECT_NE(config.Site.GetStaffSiteConfig(StaffType::Fisher, 2), nullptr);
  EXPECT_EQ(config.ZoneConfigs[2].IncomeMultipler, 80);
  // Three bands of twenty levels: the coast's last opener raises the game to 60.
  EXPECT_EQ(config.ProgressUnlockConfig.LastProgressLevel(), 60);
}

// Goes through the name tables of the enums, so a value newly added to one of them fails here
// until a record exists for it. Staff kinds come from AllStaffTypes instead, which has to be
// extended by hand.
TEST(ShippedConfig, EveryKindHasItsRecord) {
  const GameplayConfig& config = Shipped();
  for (const auto& entry : ItemTypeNames) EXPECT_NE(config.Item.GetItem(entry.value), nullptr) << entry.name;
  for (const auto& entry : AnimalTypeNames) {
    EXPECT_NE(config.Animal.GetItem(entry.value), nullptr) << entry.name;
    EXPECT_NE(config.Site.GetZooSiteConfig(entry.value), nullptr) << entry.name;
  }
  for (StaffType type : AllStaffTypes) EXPECT_NE(config.Staff.GetItem(type), nullptr) << platform::EnumName(type);
  for (const auto& entry : BuffTypeNames) EXPECT_NE(config.Buff.GetItem(entry.value), nullptr) << entry.name;
  ASSERT_EQ(config.Staff.UpgradeConfigsByZone.size(), 3u);
  EXPECT_NE(config.Site.GetProductionSiteConfig(ItemType::ChickenMeat, 1200), nullptr);
  EXPECT_NE(config.Site.GetProductionSiteConfig(ItemType::Grass, 2200), nullptr);
  EXPECT_NE(config.Site.GetProductionSiteConfig(ItemType::SeaWeed, 3200), nullptr);
  EXPECT_NE(config.Site.GetStorageSiteConfig(ItemType::RedMeat, 1300), nullptr);
  // The last cumulative share is 1 when the weights were normalised, so a draw below 1 finds a
  // visitor.
  EXPECT_FLOAT_EQ(config.Visitor.NormalizedVisitorSpawnPercent().back(), 1.0f);
  // An upgrade table starts with the level the player already has, so at least two entries are
  // needed for there to be anything to buy.
  EXPECT_GE(config.Player.HandCapacityUpgradeConfig.EntryCount(), 2);
  EXPECT_GE(config.Player.MovementSpeedUpgradeConfig.EntryCount(), 2);
}

TEST(ShippedConfig, TheTutorialChainSitsOnItsLevels) {
  const GameplayConfig& config = Shipped();
  struct Step {
    int id;
    int level;
  };
  // Lion enclosure, its first and second animal, meat storage, chicken run.
  for (const Step& step : {Step{1100, 1}, Step{1500, 2}, Step{1300, 5}, Step{1501, 8}, Step{1200, 9}}) {
    const ProgressUnlockInfo info = config.ProgressUnlockConfig.GetProgressUnlockInfo(step.id);
    EXPECT_EQ(info.RequiredProgressLevel, step.level) << step.id;
    EXPECT_TRUE(info.CanUpdateProgress) << step.id;
  }
  EXPECT_EQ(config.Site.GetZooSiteConfig(1100)->UnlockCost, 20);
  EXPECT_EQ(config.Site.GetZooSiteConfig(1100)->AnimalUnlockInfos[0].Price, 10);
  EXPECT_EQ(
      config.ProgressUnlockConfig.GetProgressUnlockInfo(config.ZoneConfigs[1].ID.Value.Value()).RequiredProgressLevel,
      20);
  EXPECT_EQ(config.ProgressUnlockConfig.GetProgressUnlockInfo(config.ZoneConfigs[0].ID.Value.Value()),
            (ProgressUnlockInfo{0, false}))
      << "the first zone is open from the start";
  // Past the tutorial every level has exactly one entity that raises it.
  std::map<int, int> advancing;
  for (const ProgressUnlockEntry& e : config.ProgressUnlockConfig.ProgressUnlockEntries) {
    if (e.ProgressUnlockInfo.CanUpdateProgress) ++advancing[e.ProgressUnlockInfo.RequiredProgressLevel];
  }
  for (int level = 8; level < 60; ++level) EXPECT_EQ(advancing[level], 1) << "level " << level;
}

namespace {

// What a player pays to reach the next level of the meadow from `level`.
int ShippedMeadowLevelPrice(const GameplayConfig& config, int level) {
  if (level == 40) return config.ZoneConfigs[2].PurchasePrice;  // the coast gate
  const SiteConfigGroup& sites = config.Site;
  for (const ProgressUnlockEntry& e : config.ProgressUnlockConfig.ProgressUnlockEntries) {
    if (!e.ProgressUnlockInfo.CanUpdateProgress || e.ProgressUnlockInfo.RequiredProgressLevel != level) continue;
    const int id = e.ID.Value.Value();
    if (const ZooSiteConfig* zoo = sites.GetZooSiteConfig(id)) {
      // An enclosure is worth its price only with its first animal.
      return zoo->UnlockCost + zoo->AnimalUnlockInfos.at(0).Price;
    }
    for (const auto& zoo : sites.zooSiteConfigs) {
      const auto& gates = zoo.AnimalProgressUnlockIDs;
      // The position of the matching gate is also the position of the animal's price. at() throws
      // if the price list is shorter, which ends the test as a failure instead of reading past the
      // end.
      for (size_t i = 0; i < gates.size(); ++i)
        if (gates[i].Value.Value() == id) return zoo.AnimalUnlockInfos.at(i).Price;
    }
    for (const auto& room : config.ZoneConfigs[1].StaffSiteIDs) {
      if (room.Value.Value() != id) continue;
      // The rooms' identifiers follow the staff kinds: feed, clean-poo, security, cashier.
      const StaffSiteConfig* staff = sites.GetStaffSiteConfig(AllStaffTypes.at(static_cast<size_t>(id - 2600)), 1);
      if (staff != nullptr) return staff->UnlockCost;
    }
    if (id >= 2700 && id < 2800) return sites.GetUnlockableWrapperSiteConfig()->UnlockCostOf(id);
    if (const SiteConfig* machine = sites.GetTransformationSiteConfig(id)) return machine->UnlockCost;
    if (const SiteConfig* field = sites.GetProductionSiteConfig(ItemType::Grass, id)) return field->UnlockCost;
    ADD_FAILURE() << "no price found for " << id << " at level " << level;
  }
  return 0;
}

}  // namespace

// Compares neighbouring levels from 23 to 40, seventeen steps in all. At exactly a third per step
// the gate would cost about 133 times the price at level 23, so small changes to the ratio add up
// quickly.
TEST(ShippedConfig, TheMeadowsPricesRiseByAboutAThirdEachLevelUpToTheCoastGate) {
  const GameplayConfig& config = Shipped();
  // 20-22 are handed out by the meadow's intro.
  int previous = ShippedMeadowLevelPrice(config, 23);
  // A zero here would make the first ratio a division by zero, so the test stops at once.
  ASSERT_GT(previous, 0);
  for (int level = 24; level <= 40; ++level) {
    const int price = ShippedMeadowLevelPrice(config, level);
    const float step = static_cast<float>(price) / static_cast<float>(previous);
    // Both limits are exclusive: after a price of 1000 the next one has to lie between 1251 and
    // 1449.
    EXPECT_TRUE(step > 1.25f && step < 1.45f) << "level " << level << ": " << previous << " -> " << price;
    previous = price;
  }
}

TEST(ShippedConfig, SessionRecordsLoad) {
  // Set again here because this test reads files before it calls Shipped(), and may be run alone.
  platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data");
  SoundConfig sound;
  GameConfig game;
  UiConfig ui;
  std::string error;
  // "Sound" and "Ui" are given without an extension and "Game.json" with one; the loader accepts
  // both spellings.
  ASSERT_TRUE(platform::ContentLibrary::TryLoadConfig("Sound", sound, error)) << error;
  ASSERT_TRUE(platform::ContentLibrary::TryLoadConfig("Game.json", game, error)) << error;
  ASSERT_TRUE(platform::ContentLibrary::TryLoadConfig("Ui", ui, error)) << error;
  EXPECT_TRUE(sound.Validate(error)) << error;
  EXPECT_FALSE(sound.GetAudio(SoundType::Button).empty());
  EXPECT_EQ(game.MaxOfflineRemindMinute, 720);
  // The calls are keyed by animal name as text, so renaming an animal in one file without the
  // other shows up here.
  for (const AnimalConfig& animal : Shipped().Animal.animalConfigs) {
    EXPECT_NE(sound.GetAnimalSoundClip(animal.Name), nullptr) << animal.Name;
  }
}

TEST(GameplayConfigLoad, ErrorsNameTheFileAndField) {
  testing_support::TempFolder content;
  platform::ContentLibrary::SetRoot(content.path());
  struct Case {
    const char* what;
    const char* gameplay;
    const char* items;
    const char* message;
  };
  // The messages come from two stages. While reading, the error names the file that holds the bad
  // text, so a wrong type in Items.json is reported there. Checks on the assembled record, such as
  // the repeated item type, name Gameplay.json and give the full path from its root. The last two
  // cases supply a visitor of weight 1, because an empty visitor list is an error of its own.
  const Case cases[] = {
      {"wrong type in an included file", R"({"Item": "Items.json"})", R"({"itemConfigs": [{"Type": 3}]})",
       "config/Items.json: field 'itemConfigs[0].Type': expected a name, got an integer"},
      {"unknown enum name", R"({"Item": "Items.json"})", R"({"itemConfigs": [{"Type": "Grass"}, {"Type": "Gras"}]})",
       "config/Items.json: field 'itemConfigs[1].Type': unknown name 'Gras'"},
      {"missing included file", R"({"Animal": "Nope.json"})", "{}", "config/Nope.json: cannot open"},
      {"include outside the folder", R"({"Animal": "../secret.json"})", "{}",
       "config/Gameplay.json: field 'Animal': '../secret.json' is not a file name of the configuration folder"},
      {"unknown field", R"({"GiftWaitTme": 5})", "{}", "config/Gameplay.json: field 'GiftWaitTme': no such field"},
      {"unknown subtype", R"({"Staff": {"staffConfigs": [{"$type": "CookStaffConfig"}]}})", "{}",
       "config/Gameplay.json: field 'Staff.staffConfigs[0].$type': unknown kind 'CookStaffConfig'"},
      {"repeated item type", R"({"Item": "Items.json"})", R"({"itemConfigs": [{"Type": "Fish"}, {"Type": "Fish"}]})",
       "config/Gameplay.json: field Item.itemConfigs[1] repeats the item type Fish"},
      {"no visitor can be drawn", R"({"Visitor": {"visitorConfigs": [{"SpawnProbability": 0}]}})", "{}",
       "config/Gameplay.json: field Visitor.visitorConfigs: the spawn weights add up to nothing"},
      {"repeated progress identifier",
       R"({"Visitor": {"visitorConfigs": [{"SpawnProbability": 1}]}, "ProgressUnlockConfig": {"ProgressUnlockEntries": [{"ID": 5}, {"ID": 5}]}})",
       "{}", "config/Gameplay.json: field ProgressUnlockConfig.ProgressUnlockEntries[1] repeats the identifier 5"},
      {"a zone no visitor would come to",
       R"({"Visitor": {"visitorConfigs": [{"SpawnProbability": 1}]}, "ZoneConfigs": [{}, {"VisitorSpawnSpeedup": 0}]})",
       "{}", "config/Gameplay.json: field ZoneConfigs[1].VisitorSpawnSpeedup: must be above 0"},
  };
  for (const Case& c : cases) {
    // Both files are rewritten for each case, even when one is just "{}", so nothing from the
    // previous case is left to be read.
    content.Write("config/Gameplay.json", c.gameplay);
    content.Write("config/Items.json", c.items);
    std::string error;
    EXPECT_EQ(GameplayConfig::Load(error), nullptr) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
  platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data");
}

// Initialize has to report a failure and still build the remaining lookups. If it stopped at the
// first bad step, the progress table would stay empty and give level 0 for every identifier,
// opening gates that should be closed.
TEST(GameplayConfigInitialize, AFailingStepLeavesNoOtherLookupUnbuilt) {
  struct Case {
    const char* what;
    std::function<void(GameplayConfig&)> breakIt;
  };
  const Case cases[] = {
      {"a repeated item type",
       [](GameplayConfig& c) {
         c.Item.itemConfigs.resize(2);
         c.Item.itemConfigs[0].Type = ItemType::Fish;
         c.Item.itemConfigs[1].Type = ItemType::Fish;
       }},
      {"visitor weights of nothing", [](GameplayConfig& c) { c.Visitor.visitorConfigs[0].SpawnProbability = 0; }},
  };
  for (const Case& c : cases) {
    GameplayConfig config;
    config.Visitor.visitorConfigs.resize(1);
    // The base record is valid, with one visitor of positive weight, so the failure below comes
    // from the case's own change.
    config.Visitor.visitorConfigs[0].SpawnProbability = 1;
    config.ProgressUnlockConfig.ProgressUnlockEntries = {{UniqueGuidRef{SmallGuid(200), {}}, {10, true}}};
    c.breakIt(config);
    std::string error;
    EXPECT_FALSE(config.Initialize(error)) << c.what;
    EXPECT_NE(error.find("field "), std::string::npos) << c.what << ": " << error;
    // The gate of identifier 200 still waits for level 10, instead of being open from the start.
    EXPECT_EQ(config.ProgressUnlockConfig.GetProgressUnlockInfo(200).RequiredProgressLevel, 10) << c.what;
  }
}

namespace {

// A zone scene names "Gameplay.json": it gets the record the start-up read,
// as read, and a copy of its own that it may initialise and change.
TEST(GameplayConfigSceneReadTest, ASceneNamingTheCheckedFileGetsACopyOfWhatWasRead) {
  std::string error;
  // Load has to come before the scene read, since the point is what a later reader of the same
  // file receives.
  const std::shared_ptr<GameplayConfig> loaded = GameplayConfig::Load(error);
  ASSERT_TRUE(loaded) << error;
  platform::ReadContext ctx("scenes/Gameplay.json");
  // Includes have to be allowed for the text "Gameplay.json" to be taken as the name of a file to
  // read.
  ctx.allowIncludes = true;
  std::shared_ptr<GameplayConfig> first;
  ASSERT_TRUE(platform::FieldCodec<std::shared_ptr<GameplayConfig>>::Read(first, "Gameplay.json", ctx)) << ctx.Error();
  ASSERT_TRUE(first);
  EXPECT_NE(first.get(), loaded.get());
  EXPECT_EQ(first->ZoneConfigs.size(), loaded->ZoneConfigs.size());
  // The addresses differ while the written-out text matches, so the copy holds the same content
  // without sharing the object.
  EXPECT_EQ(platform::WriteRecord(*first), platform::WriteRecord(*loaded));
  EXPECT_TRUE(first->Initialize(error)) << "as read, not yet initialised: " << error;
  // Changing the first copy before the second read shows whether readers share an object: if they
  // did, the second would see the raised wait time.
  first->GiftWaitTime = loaded->GiftWaitTime + 1;
  std::shared_ptr<GameplayConfig> second;
  ASSERT_TRUE(platform::FieldCodec<std::shared_ptr<GameplayConfig>>::Read(second, "Gameplay.json", ctx));
  EXPECT_EQ(second->GiftWaitTime, loaded->GiftWaitTime) << "one reader's changes stay its own";
}

}  // namespace
