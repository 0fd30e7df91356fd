/*
 * Checks the enclosure records in array order and stops at the first fault, with a message that
 * names the record, the field and the reason. When every record passes, the error text is left as
 * it was, so the return value is what tells success.
 */
#include <string>

#include "data/SiteConfigGroup.h"

// A kind without an animal record is the enclosure's to report when it opens.
bool SiteConfigGroup::CheckZooSites(std::string& error) const {
  for (size_t i = 0; i < zooSiteConfigs.size(); ++i) {
    const ZooSiteConfig& zoo = zooSiteConfigs[i];
    const std::string where = "zooSiteConfigs[" + std::to_string(i) + "] (site " +
                              std::to_string(zoo.ZooID.Value.Value()) + " \"" + zoo.ZooID.FriendlyName + "\")";
    // Writes the message and returns false, so a check can report and leave the method in one
    // statement.
    const auto fail = [&](const std::string& field, const std::string& what) {
      error = where + "." + field + ": " + what;
      return false;
    };
    // Comes first because a negative maximum would slip through the two size checks below: no
    // array has fewer than -1 entries.
    if (zoo.MaxAnimalCount < 0) return fail("MaxAnimalCount", "must not be negative");
    // Spare entries are allowed, only a shortage is refused: a maximum of 2 passes with two or
    // three entries and fails with one.
    if (static_cast<int>(zoo.AnimalUnlockInfos.size()) < zoo.MaxAnimalCount) {
      return fail("AnimalUnlockInfos", std::to_string(zoo.AnimalUnlockInfos.size()) + " entries for MaxAnimalCount " +
                                           std::to_string(zoo.MaxAnimalCount));
    }
    // Multipliers are indexed by animal count - 1, so the highest index is MaxAnimalCount - 1. The
    // four default multipliers serve up to 4 animals; a maximum of 5 needs a fifth.
    if (zoo.MaxAnimalCount > 0 && static_cast<int>(zoo.AnimalCountRewardMultiplier.size()) < zoo.MaxAnimalCount) {
      return fail("AnimalCountRewardMultiplier", std::to_string(zoo.AnimalCountRewardMultiplier.size()) +
                                                     " entries for MaxAnimalCount " +
                                                     std::to_string(zoo.MaxAnimalCount));
    }
    // This also bounds the maximum, since no initial capacity fits when FoodContainerMaxCapacity
    // is 0 or less.
    if (zoo.FoodContainerInitialCapacity < 1 || zoo.FoodContainerInitialCapacity > zoo.FoodContainerMaxCapacity) {
      return fail("FoodContainerInitialCapacity", std::to_string(zoo.FoodContainerInitialCapacity) +
                                                      " is not between 1 and FoodContainerMaxCapacity " +
                                                      std::to_string(zoo.FoodContainerMaxCapacity));
    }
  }
  return true;
}
