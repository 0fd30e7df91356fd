// Enclosure records that the enclosures would index beyond are refused when
// the configuration loads, with the file, the site and the field named.
#include <gtest/gtest.h>

#include <string>

#include "data/GameplayConfig.h"
#include "platform/data/ContentLibrary.h"
#include "support/TempFolder.h"

namespace {

// The given record becomes the sole element of zooSiteConfigs, which is why the expected message
// speaks of index 0.
std::string ZooSiteConfigCheckGameplay(const std::string& zoo) {
  return R"({"Visitor": {"visitorConfigs": [{"SpawnProbability": 1}]},
             "Animal": {"animalConfigs": [{"Name": "Lion", "Type": "Orange", "FoodType": "RedMeat"}]},
             "Site": {"zooSiteConfigs": [)" +
         zoo + "]}}";
}

TEST(ZooSiteConfigCheck, RecordsTheEnclosureWouldIndexBeyondAreRefusedNamingFileSiteAndField) {
  testing_support::TempFolder content;
  platform::ContentLibrary::SetRoot(content.path());
  // The object is left open after a comma, so each case has to add its remaining fields and the
  // closing brace.
  const std::string head = R"({"ZooID": {"Value": 1100, "FriendlyName": "Lion enclosure"}, "AnimalType": "Orange", )";
  struct Case {
    const char* what;
    std::string zoo;
    const char* message;  // empty: accepted
  };
  // Each refused case breaks the rule its message names. The third has two unlock entries for two
  // animals, so the check gets as far as the single multiplier. The last sets MaxAnimalCount to 0,
  // which lets it omit both lists and leaves only the trough, starting at 4 with a maximum of 3.
  const Case cases[] = {
      {"every animal has its unlock entry and multiplier",
       head +
           R"("MaxAnimalCount": 2, "AnimalUnlockInfos": [{"Price": 10}, {"Price": 150}], "AnimalCountRewardMultiplier": [1, 1.1]})",
       ""},
      {"fewer unlock entries than animals",
       head + R"("MaxAnimalCount": 3, "AnimalUnlockInfos": [{"Price": 10}, {"Price": 150}]})",
       "config/Gameplay.json: field Site.zooSiteConfigs[0] (site 1100 \"Lion enclosure\").AnimalUnlockInfos: 2 "
       "entries for MaxAnimalCount 3"},
      {"fewer multipliers than animals",
       head +
           R"("MaxAnimalCount": 2, "AnimalUnlockInfos": [{"Price": 1}, {"Price": 2}], "AnimalCountRewardMultiplier": [1]})",
       "(site 1100 \"Lion enclosure\").AnimalCountRewardMultiplier: 1 entries for MaxAnimalCount 2"},
      {"a trough starting beyond its maximum",
       head + R"("MaxAnimalCount": 0, "FoodContainerInitialCapacity": 4, "FoodContainerMaxCapacity": 3})",
       "(site 1100 \"Lion enclosure\").FoodContainerInitialCapacity: 4 is not between 1 and FoodContainerMaxCapacity "
       "3"},
  };
  for (const Case& c : cases) {
    // The file is rewritten under the same name, so each Load sees just the record of its own
    // case.
    content.Write("config/Gameplay.json", ZooSiteConfigCheckGameplay(c.zoo));
    std::string error;
    const auto config = GameplayConfig::Load(error);
    if (std::string(c.message).empty()) {
      EXPECT_NE(config, nullptr) << c.what << ": " << error;
      continue;
    }
    EXPECT_EQ(config, nullptr) << c.what;
    // A substring is enough, since only the second case spells out the file and the full field
    // path.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
  }
  // The content root is shared by the whole process, so later tests would otherwise look in this
  // test's folder. The loop uses EXPECT and no ASSERT, so a failed case still reaches this line.
  platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data");
}

}  // namespace
