/*
 * Loads the root gameplay configuration, checks it and gives scenes their own copies. Load reads
 * the named content file, sets a copy aside, builds the lookups on the original and checks the
 * zones and staff tables; only when all of that succeeds does the copy go into a process-wide
 * list. The shared_ptr codec then answers a file name found in a scene from that list. A record
 * obtained through the codec is therefore as read, and its user still has to call Initialize.
 */
#include "data/GameplayConfig.h"

#include <utility>
#include <vector>

#include "platform/data/ContentLibrary.h"

namespace {

// What GameplayConfig::Load read, as read (before Initialize), by content folder and file name.
struct GameplayConfigRead {
  // Part of the key together with the name, so a record from one content folder does not answer
  // for a file of the same name in another.
  std::string root;
  std::string name;
  std::shared_ptr<const GameplayConfig> record;
};

// A function-local static is built on first use, so callers do not depend on the initialisation
// order of other globals.
std::vector<GameplayConfigRead>& GameplayConfigReads() {
  static std::vector<GameplayConfigRead> reads;
  return reads;
}

// Replaces the entry with the same root and name, so a reload leaves one entry and later recalls
// get the newest record.
void GameplayConfigRemember(std::string_view name, std::shared_ptr<const GameplayConfig> record) {
  const std::string& root = platform::ContentLibrary::Root();
  for (GameplayConfigRead& read : GameplayConfigReads()) {
    if (read.root == root && read.name == name) {
      read.record = std::move(record);
      return;
    }
  }
  GameplayConfigReads().push_back({root, std::string(name), std::move(record)});
}

// Null means that no Load of this name has succeeded under the current root; the codec then reads
// the value as an ordinary record.
std::shared_ptr<const GameplayConfig> GameplayConfigRecall(std::string_view name) {
  const std::string& root = platform::ContentLibrary::Root();
  for (const GameplayConfigRead& read : GameplayConfigReads()) {
    if (read.root == root && read.name == name) return read.record;
  }
  return nullptr;
}

}  // namespace

bool GameplayConfig::Initialize(std::string& error) {
  // Every step runs even after one fails, so no lookup is left unbuilt; the
  // first error is the one reported.
  struct Step {
    const char* group;
    bool ok;
    std::string error;
  };
  Step steps[] = {
      {"Item", false, {}}, {"Visitor", false, {}}, {"ProgressUnlockConfig", false, {}}, {"Site", false, {}}};
  steps[0].ok = Item.Initialize(steps[0].error);
  steps[1].ok = Visitor.Initialize(steps[1].error);
  steps[2].ok = ProgressUnlockConfig.Initialize(steps[2].error);
  steps[3].ok = Site.CheckZooSites(steps[3].error);
  // The array order decides which error is reported: an Item error hides a Visitor error.
  for (const Step& step : steps) {
    if (step.ok) continue;
    // The step's message continues the path after the dot: group "Item" with "itemConfigs[2]
    // repeats ..." becomes "field Item.itemConfigs[2] repeats ...". Load puts the file path in
    // front.
    error = "field " + std::string(step.group) + "." + step.error;
    return false;
  }
  return true;
}

std::shared_ptr<GameplayConfig> GameplayConfig::Load(std::string& error, std::string_view name) {
  auto config = std::make_shared<GameplayConfig>();
  if (!platform::ContentLibrary::TryLoadConfig(name, *config, error)) return nullptr;
  // Copied before Initialize changes the record in place, so scenes receive authored data and
  // build their own lookups.
  const auto asRead = std::make_shared<const GameplayConfig>(*config);
  std::string initializeError;
  if (!config->Initialize(initializeError)) {
    error = platform::ContentLibrary::ConfigPath(name) + ": " + initializeError;
    return nullptr;
  }
  // The first bad zone ends the load, and its zero-based index goes into the message: the second
  // zone is reported as ZoneConfigs[1].
  for (size_t zone = 0; zone < config->ZoneConfigs.size(); ++zone) {
    if (config->ZoneConfigs[zone].Check(initializeError)) continue;
    error = platform::ContentLibrary::ConfigPath(name) + ": field ZoneConfigs[" + std::to_string(zone) + "]." +
            initializeError;
    return nullptr;
  }
  // Authored content must give every zone its staff tables; staff would
  // otherwise read levels from nothing.
  if (!config->Staff.CheckUpgradeTables(static_cast<int>(config->ZoneConfigs.size()), initializeError)) {
    error = platform::ContentLibrary::ConfigPath(name) + ": field Staff." + initializeError;
    return nullptr;
  }
  // Reached only after all checks pass, so a failed reload leaves an earlier remembered record in
  // place.
  GameplayConfigRemember(name, asRead);
  return config;
}

namespace platform {

bool FieldCodec<std::shared_ptr<GameplayConfig>>::Read(std::shared_ptr<GameplayConfig>& out, const Json& j,
                                                       ReadContext& ctx) {
  if (j.is_null()) {
    out.reset();
    return true;
  }
  // A string is taken as a file name only where includes are allowed. An unknown name falls
  // through to the ordinary read below.
  if (j.is_string() && ctx.allowIncludes) {
    if (std::shared_ptr<const GameplayConfig> read = GameplayConfigRecall(j.get_ref<const std::string&>())) {
      // Checked when it was read; every reader gets a record of its own.
      out = std::make_shared<GameplayConfig>(*read);
      return true;
    }
  }
  // An existing object is filled in place, so other holders of the pointer see the new values.
  // Without one, out is set only after a successful read.
  if (out) return ReadRecord(*out, j, ctx);
  auto created = std::make_shared<GameplayConfig>();
  if (!ReadRecord(*created, j, ctx)) return false;
  out = std::move(created);
  return true;
}

// Null is written as JSON null, which Read turns back into an empty pointer. A record that came
// from a file name is written out in full, not as the name.
Json FieldCodec<std::shared_ptr<GameplayConfig>>::Write(const std::shared_ptr<GameplayConfig>& v) {
  if (!v) return nullptr;
  return WriteRecord(*v);
}

}  // namespace platform

// The pointer refers into ZoneConfigs, so it is valid only while this configuration lives and the
// vector is not resized. With three zones, 0 to 2 give a record; -1 and 3 give null.
const ZoneConfig* GameplayConfig::GetZoneConfig(int zoneIndex) const {
  if (zoneIndex < 0 || zoneIndex >= static_cast<int>(ZoneConfigs.size())) return nullptr;
  return &ZoneConfigs[static_cast<size_t>(zoneIndex)];
}

// A key is a string of its own: a member can be renamed without touching the authored files, a key
// cannot.
void GameplayConfig::Describe(platform::Fields<GameplayConfig>& f) {
  f.Add("Item", &GameplayConfig::Item)
      .Add("Animal", &GameplayConfig::Animal)
      .Add("Visitor", &GameplayConfig::Visitor)
      .Add("Staff", &GameplayConfig::Staff)
      .Add("Site", &GameplayConfig::Site)
      .Add("Player", &GameplayConfig::Player)
      .Add("Thief", &GameplayConfig::Thief)
      .Add("Buff", &GameplayConfig::Buff)
      .Add("ProgressUnlockConfig", &GameplayConfig::ProgressUnlockConfig)
      .Add("OfflineIncome", &GameplayConfig::OfflineIncome)
      .Add("IdleIncome", &GameplayConfig::IdleIncome)
      .Add("GiftWaitTime", &GameplayConfig::GiftWaitTime)
      .Add("GiftBaseRewardAmount", &GameplayConfig::GiftBaseRewardAmount)
      .Add("GiftExtraRewardAmount", &GameplayConfig::GiftExtraRewardAmount)
      .Add("MaxGiftRewardAmount", &GameplayConfig::MaxGiftRewardAmount)
      .Add("ATMBaseRewardAmount", &GameplayConfig::ATMBaseRewardAmount)
      .Add("ATMZooCountExtraRewardAmount", &GameplayConfig::ATMZooCountExtraRewardAmount)
      .Add("ATMTutorialRewardAmount", &GameplayConfig::ATMTutorialRewardAmount)
      .Add("ZoneConfigs", &GameplayConfig::ZoneConfigs)
      .Add("CharacterAccessories", &GameplayConfig::CharacterAccessories)
      .Add("FoodDeliveryInterval", &GameplayConfig::FoodDeliveryInterval)
      .Add("VisitorSpawnDurationMinMax", &GameplayConfig::VisitorSpawnDurationMinMax)
      .Add("ThiefSpawnDurationMinMax", &GameplayConfig::ThiefSpawnDurationMinMax)
      .Add("TutorialInitialMoney", &GameplayConfig::TutorialInitialMoney)
      .Add("ThiefSpawnRequiredProgressLevel", &GameplayConfig::ThiefSpawnRequiredProgressLevel)
      .Add("VisitorSpawnRequiredProgressLevel", &GameplayConfig::VisitorSpawnRequiredProgressLevel)
      .Add("PopupRatingFirstTimeShowRequiredProgressLevel",
           &GameplayConfig::PopupRatingFirstTimeShowRequiredProgressLevel)
      .Add("DeliveryTruckSpawnRequiredProgressLevel", &GameplayConfig::DeliveryTruckSpawnRequiredProgressLevel);
}
