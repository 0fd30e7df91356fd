// An animal brought back from a thief into a pen that was restocked while it
// was away, into the saved record or the loaded pen: the level the pen's next
// animal would have raised is raised.
#include <gtest/gtest.h>

#include "core/GameplayManager.h"
#include "data/GameplayData.h"
#include "data/SiteStateData.h"
#include "platform/core/GameObject.h"
#include "sites/ZooSite.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

struct StolenAnimalRestoreCase {
  const char* name;
  int level;
  int giraffesLeft;  // in the pen when the stolen one comes back
  int levelAfter;
};

class StolenAnimalRestoreTest : public testing_support::ZoneFixture,
                                public testing::WithParamInterface<StolenAnimalRestoreCase> {};

TEST_P(StolenAnimalRestoreTest, TheReturnedAnimalCountsForTheLevelItsPlaceStandsFor) {
  const StolenAnimalRestoreCase& c = GetParam();
  testing_support::SaveBuilder save;
  save.InZone(1).ProgressLevel(c.level).TutorialFinished().Enclosure(2100, 2).Enclosure(2101, c.giraffesLeft);
  ASSERT_TRUE(LaunchZone(save));
  const int before = Hub()->Data().zooSiteDataLookup.at(2101)->AnimalCount;
  ASSERT_TRUE(Hub()->TryRestoreStolenAnimal(2101));
  EXPECT_EQ(Hub()->Data().zooSiteDataLookup.at(2101)->AnimalCount, before + 1);
  EXPECT_EQ(Hub()->Data().UnlockProgressLevel, c.levelAfter);
  EXPECT_EQ(GameplayManager::LoadData()->UnlockProgressLevel, c.levelAfter) << "and saved";
}

TEST_P(StolenAnimalRestoreTest, AnAnimalCaughtBackIntoItsLoadedPenCountsTheSame) {
  const StolenAnimalRestoreCase& c = GetParam();
  testing_support::SaveBuilder save;
  save.InZone(1).ProgressLevel(c.level).TutorialFinished().Enclosure(2100, 2).Enclosure(2101, c.giraffesLeft);
  ASSERT_TRUE(LaunchZone(save));
  auto* giraffes = Find("GiraffeEnclosure")->GetComponent<ZooSite>();
  ASSERT_TRUE(giraffes != nullptr && giraffes->IsRegistered());
  ASSERT_TRUE(giraffes->ReAddAnimal());
  EXPECT_EQ(giraffes->AnimalCount(), c.giraffesLeft + 1);
  EXPECT_EQ(Hub()->Data().UnlockProgressLevel, c.levelAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Meadow, StolenAnimalRestoreTest,
    testing::Values(
        // The second giraffe's offer (level 33) was bought as a first one again: 33 is raised.
        StolenAnimalRestoreCase{"RestockedAtTheSecondAnimalsLevel", 33, 1, 34},
        // Long past that level: nothing changes.
        StolenAnimalRestoreCase{"LaterInTheGame", 38, 1, 38},
        // The first giraffe raises no level of its own.
        StolenAnimalRestoreCase{"TheFirstAnimalBack", 33, 0, 33}),
    [](const testing::TestParamInfo<StolenAnimalRestoreCase>& info) { return std::string(info.param.name); });

}  // namespace
