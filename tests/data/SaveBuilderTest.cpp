// The save builder the play tests start from: what it writes is what the
// game reads back, record by record.
#include "support/SaveBuilder.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/Database.h"
#include "data/GameplayData.h"
#include "data/ItemType.h"
#include "data/SiteStateData.h"
#include "platform/data/ContentLibrary.h"
#include "support/HeadlessEngine.h"

namespace {

using Tamberlin::Data::Database;
using Tamberlin::Data::GameplayData;
using Tamberlin::Data::UnlockState;
using testing_support::SaveBuilder;

// Lion and GrassField are looked up in the loaded configuration by the tests below, so each has to
// name a site of the matching kind in the project's data folder.
constexpr int Lion = 1100;
constexpr int GrassField = 2200;
constexpr int ChickenRun = 1200;
constexpr int MeatStorage = 1300;
constexpr int Kitchen = 1400;

class SaveBuilderTest : public testing_support::HeadlessEngine {
 protected:
  // GoogleTest constructs the fixture before it runs the test body, so the content root already
  // points at the source tree when a test makes its first SaveBuilder.
  SaveBuilderTest() { platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data"); }

  // The builder's gameplay text as the game reads it.
  static std::unique_ptr<GameplayData> ReadBack(const SaveBuilder& save) {
    // A fatal ASSERT cannot be used in a function that returns a value, so a refused text is
    // reported with EXPECT and the caller still gets a non-null record to check.
    auto data = std::make_unique<GameplayData>();
    std::string error;
    EXPECT_TRUE(Database::TryRead(save.GameplayText(), *data, error)) << error;
    return data;
  }
};

TEST_F(SaveBuilderTest, TheProgressAndTheSessionReadBackAsWritten) {
  const auto loggedOut = platform::DateTime::Now().AddSeconds(-7200.0);
  SaveBuilder save;
  // Zone 0 is never asked for, yet it must come back unlocked along with 1 and 2. Being in a zone
  // counts as a visit while unlocking one does not, so zone 2 is visited and zone 1 is not.
  save.InZone(2).UnlockZone(1).Money(900).Money(750).ProgressLevel(44).TutorialFinished().IdleTime(1, 30.0f);
  save.LoggedOutAt(loggedOut);
  const auto data = ReadBack(save);
  EXPECT_EQ(data->Money(), 750) << "the last amount asked for";
  EXPECT_EQ(data->UnlockProgressLevel, 44);
  EXPECT_TRUE(data->TutorialFinished);
  EXPECT_EQ(data->version, GameplayData::DataSchemaVersion) << "a current record: no migration re-derives the zones";
  for (int zone : {0, 1, 2}) EXPECT_TRUE(data->IsZoneUnlocked(zone)) << zone;
  EXPECT_TRUE(data->IsZoneVisited(2));
  EXPECT_FALSE(data->IsZoneVisited(1));
  // Only zone 1 was given a time, but the list has to cover all three zones so that a zone number
  // can index it.
  ASSERT_EQ(data->zoneIdleTimes.size(), 3u);
  EXPECT_EQ(data->zoneIdleTimes[1], 30.0f);
  ASSERT_NE(data->playerData, nullptr) << "completed as the hub completes a new record";

  Tamberlin::Data::GameData session;
  std::string error;
  ASSERT_TRUE(Database::TryRead(save.GameDataText(), session, error)) << error;
  EXPECT_EQ(session.User.CurrentGameplaySceneIndex, 2);
  // The ISO text carries the offset and the fraction of a second, so both have to survive as well
  // as the moment itself.
  EXPECT_EQ(session.User.LastTimeLogOut.ToIso8601(), loggedOut.ToIso8601());
}

TEST_F(SaveBuilderTest, AnEnclosureOffersItsNextAnimalUntilItIsFull) {
  SaveBuilder probe;
  const ZooSiteConfig& lion = *probe.Gameplay().config()->Site.GetZooSiteConfig(Lion);
  // With a maximum of at least 2, the counts 0, 1 and the maximum are three different cases, and
  // the next check makes sure that price entries 0 and 1 exist.
  ASSERT_GE(lion.MaxAnimalCount, 2);
  ASSERT_GE(static_cast<int>(lion.AnimalUnlockInfos.size()), lion.MaxAnimalCount);
  struct Case {
    int animals;
    UnlockState next;
    bool allOnce;
  };
  // The price on offer is the entry whose index equals the animals already owned: with 1 animal it
  // is AnimalUnlockInfos[1]. A full enclosure has no next price and stores unlocked with 0.
  const Case cases[] = {
      {0, {false, lion.AnimalUnlockInfos[0].Price}, false},
      {1, {false, lion.AnimalUnlockInfos[1].Price}, false},
      {lion.MaxAnimalCount, {true, 0}, true},
  };
  for (const Case& c : cases) {
    SaveBuilder save;
    save.Enclosure(Lion, c.animals);
    const auto data = ReadBack(save);
    const auto record = data->zooSiteDataLookup.at(Lion);
    EXPECT_EQ(record->AnimalCount, c.animals);
    EXPECT_EQ(record->SiteUnlockState, SaveBuilder::Open);
    EXPECT_EQ(record->CurrentAnimalUnlockState, c.next) << c.animals << " animals";
    EXPECT_EQ(record->AllAnimalUnlockedOnce, c.allOnce) << c.animals << " animals";
    EXPECT_EQ(record->FoodContainerSlotCount, lion.FoodContainerInitialCapacity) << "the rest from the defaults";
  }
}

TEST_F(SaveBuilderTest, AFieldShowsItsNextSlotOrNoneWhenEverySlotIsBought) {
  SaveBuilder probe;
  // The lookup is by item type and identifier, and the cast gives access to the grass members; a
  // null result means the site is missing or of another kind.
  const auto* field = dynamic_cast<const GrassProductionSiteConfig*>(
      probe.Gameplay().config()->Site.GetProductionSiteConfig(ItemType::Grass, GrassField));
  ASSERT_NE(field, nullptr);
  // At least 3 slots keeps the loop's 1, 2 and maximum distinct.
  ASSERT_GE(field->MaxSlotCount, 3);
  for (const int slots : {1, 2, field->MaxSlotCount}) {
    SaveBuilder save;
    save.Field(ItemType::Grass, GrassField, slots, SaveBuilder::Owing(55));
    const auto data = ReadBack(save);
    const auto* record = dynamic_cast<Tamberlin::Data::GrassProductionSiteStateData*>(
        data->productionSiteDataLookup.at(GrassField).get());
    ASSERT_NE(record, nullptr) << "read back as a grass record";
    EXPECT_EQ(record->SlotCount, slots);
    EXPECT_EQ(record->SiteUnlockState, SaveBuilder::Owing(55));
    // Costs are indexed by slots owned, so 2 slots offer GrassSlotUnlockCosts[2]. At the maximum
    // the list is not read at all.
    const UnlockState next = slots < field->MaxSlotCount
                                 ? UnlockState{false, field->GrassSlotUnlockCosts[static_cast<size_t>(slots)]}
                                 : UnlockState{true, 0};
    EXPECT_EQ(record->CurrentSlotUnlockState, next) << slots << " slots";
  }
}

TEST_F(SaveBuilderTest, EveryKindOfSiteIsStoredUnderItsIdentifierWithItsUnlockState) {
  SaveBuilder save;
  // Sites given no state are expected to be Open, and those given Owing keep that amount. Each
  // kind goes to its own lookup.
  save.ProductionSite(ItemType::ChickenMeat, ChickenRun)
      .Storage(ItemType::RedMeat, MeatStorage, SaveBuilder::Owing(20))
      .TransformationSite(Kitchen)
      .FishingSite(3300, SaveBuilder::Owing(7))
      .Ground(1500);
  const auto data = ReadBack(save);
  ASSERT_EQ(data->productionSiteDataLookup.count(ChickenRun), 1u);
  EXPECT_NE(dynamic_cast<Tamberlin::Data::ChickenProductionSiteStateData*>(
                data->productionSiteDataLookup.at(ChickenRun).get()),
            nullptr);
  EXPECT_EQ(data->productionSiteDataLookup.at(ChickenRun)->SiteUnlockState, SaveBuilder::Open);
  EXPECT_EQ(data->storageSiteDataLookup.at(MeatStorage)->SiteUnlockState, SaveBuilder::Owing(20));
  EXPECT_EQ(data->transformationSiteDataLookup.at(Kitchen)->SiteUnlockState, SaveBuilder::Open);
  EXPECT_EQ(data->fishingSiteDataLookup.at(3300)->SiteUnlockState, SaveBuilder::Owing(7));
  EXPECT_EQ(data->unlockableWrapperSiteDataLookup.at(1500)->SiteUnlockState, SaveBuilder::Open);
}

}  // namespace
