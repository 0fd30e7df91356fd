/*
 * Feeds arbitrary text to the save, game-data and configuration readers and tells whether they
 * kept their promises. A refusal passes as long as it comes with an error message, while accepted
 * text has to stand up to further use. Both data checks write the record and read it back; the
 * configuration check initialises its records and calls a few lookups on them. The shipped
 * configuration is loaded once and shared, but the records under test are built afresh on every
 * call.
 */
#include "SaveReaderChecks.h"

#include <memory>
#include <string>
#include <vector>

#include "core/SoundBank.h"
#include "data/Database.h"
#include "data/GameplayConfig.h"
#include "data/SoundConfig.h"
#include "platform/data/Json.h"
#include "platform/data/ReadContext.h"

namespace fuzzchecks {
namespace {

using Tamberlin::Data::Database;
using Tamberlin::Data::GameData;
using Tamberlin::Data::GameplayData;

// The configuration the game ships, read once.
std::shared_ptr<const GameplayConfig> ShippedConfig() {
  // The loader runs on the first call only, so a null result stays null for the rest of the
  // process and callers have to test for it.
  static const std::shared_ptr<const GameplayConfig> config = [] {
    std::string error;
    return std::shared_ptr<const GameplayConfig>(GameplayConfig::Load(error));
  }();
  return config;
}

// What was read is written and read again: the second reading finds nothing
// to complain about and writes the same text.
template <class Record>
bool ReadsBackToItself(const Record& record) {
  const std::string written = Database::ToText(record);
  Record again;
  std::string error;
  std::vector<std::string> warnings;
  // An error message is no excuse here, because this text came from ToText and not from outside.
  if (!Database::TryRead(written, again, error, &warnings)) return false;
  return warnings.empty() && Database::ToText(again) == written;
}

}  // namespace

bool CheckGameplayDataText(std::string_view text) {
  GameplayData data;
  std::string error;
  if (!Database::TryRead(text, data, error)) return !error.empty();
  // Checked before Initialize touches the data, so a fault in plain reading and writing isn't
  // mixed with what the session adds.
  if (!ReadsBackToItself(data)) return false;
  // The session completes what it loaded with the shipped configuration and looks its sites up.
  const std::shared_ptr<const GameplayConfig> config = ShippedConfig();
  if (!config) return false;
  data.Initialize(config);
  for (const ZoneConfig& zone : config->ZoneConfigs) {
    for (const UniqueGuidRef& id : zone.ZooSiteIDs) data.LoadZooSiteStateData(id);
  }
  // The results are dropped: these calls only have to return, whatever values the text held.
  data.GetHighestUnlockedZoneIndex();
  data.GetBaseGiftRewardAmount();
  for (int zone = 0; zone < 3; ++zone) data.GetStoredZoneIdleTime(zone);
  // Kept in a variable so that the record is written before Dispose, and Dispose runs whether or
  // not the check passed.
  const bool roundTrip = ReadsBackToItself(data);
  data.Dispose();
  return roundTrip;
}

bool CheckGameDataText(std::string_view text) {
  GameData data;
  std::string error;
  if (!Database::TryRead(text, data, error)) return !error.empty();
  return ReadsBackToItself(data);
}

bool CheckConfigText(std::string_view text) {
  platform::Json json;
  std::string error;
  if (!platform::JsonFormat::TryParse(text, json, error)) return !error.empty();

  // Read as the root configuration, whose groups may name the shipped files.
  platform::ReadContext gameplayContext("fuzz");
  gameplayContext.allowIncludes = true;
  GameplayConfig gameplay;
  if (platform::ReadRecord(gameplay, json, gameplayContext)) {
    if (gameplay.Initialize(error)) {
      gameplay.Visitor.GetRandomWeightedItem(0.5f);
      gameplay.ProgressUnlockConfig.GetProgressUnlockInfo(0);
      gameplay.GetZoneConfig(0);
    } else if (error.empty()) {
      return false;
    }
  } else if (gameplayContext.Error().empty()) {
    return false;
  }

  // And as each of the groups the root reads from files of their own.
  bool refusalsSayWhy = true;
  // The record comes by value, so each group starts fresh and `use` may change it. A silent
  // refusal only clears the flag, and the remaining groups are still read.
  const auto readAs = [&json, &refusalsSayWhy](auto record, auto&& use) {
    platform::ReadContext context("fuzz");
    if (platform::ReadRecord(record, json, context)) {
      use(record);
    } else if (context.Error().empty()) {
      refusalsSayWhy = false;
    }
  };
  const auto initialize = [&refusalsSayWhy](auto& group) {
    std::string why;
    if (!group.Initialize(why) && why.empty()) refusalsSayWhy = false;
  };
  readAs(ItemConfigGroup{}, initialize);
  readAs(VisitorConfigGroup{}, [&](VisitorConfigGroup& group) {
    initialize(group);
    // Runs even when Initialize refused the group, unlike the lookups on the root configuration
    // above.
    group.GetRandomWeightedItem(0.99f);
  });
  readAs(::ProgressUnlockConfig{}, initialize);
  readAs(AnimalConfigGroup{}, [](AnimalConfigGroup&) {});
  readAs(StaffConfigGroup{}, [](StaffConfigGroup&) {});
  readAs(SiteConfigGroup{}, [](SiteConfigGroup&) {});
  readAs(BuffConfigGroup{}, [](BuffConfigGroup&) {});
  // Neither verdict nor message counts towards the result here; the sound record only has to get
  // through the calls.
  readAs(SoundConfig{}, [](SoundConfig& sound) {
    std::string why;
    sound.Validate(why);
    sound.ValidateClips(SoundBank::HasClip, why);
    sound.GetAudio(SoundType::Pop);
  });
  return refusalsSayWhy;
}

}  // namespace fuzzchecks
