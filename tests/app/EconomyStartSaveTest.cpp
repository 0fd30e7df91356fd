// The start save of an economy run that measures the meadow alone: written
// into an empty data folder, it launches the real session at the meadow's
// gate with the intro still to play; a folder with a game is left alone.
#include <gtest/gtest.h>

#include <string>

#include "app/EconomyStartSave.h"
#include "core/GameplayManager.h"
#include "data/Database.h"
#include "data/GameplayData.h"
#include "platform/core/GameObject.h"
#include "platform/data/Prefs.h"
#include "player/PlayerController.h"
#include "sites/GrassProductionSite.h"
#include "sites/Site.h"
#include "sites/ZooSite.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using Tamberlin::Data::Database;

// The tests write a start save for a named stage into the shared Database store and check what
// becomes of it. The two stage tests write first and launch after, because the session opens from
// what the store holds; they check zone, level, money and open zones, then step the game until the
// intro has handed out its sites. The other two never launch: they check that a refused write
// names its reason and leaves the store as it was.
class EconomyStartSaveTest : public testing_support::ZoneFixture {};

TEST_F(EconomyStartSaveTest, TheMeadowStartOpensTheMeadowAtItsGateAndItsIntroHandsOutTheStarterSet) {
  std::string error;
  ASSERT_TRUE(EconomyStartSave::TryWrite("meadow", error)) << error;
  ASSERT_TRUE(Launch());
  ASSERT_EQ(Hub()->ZoneID(), 1);
  EXPECT_EQ(Hub()->Data().UnlockProgressLevel, 20);
  EXPECT_EQ(Hub()->Data().Money(), EconomyStartSave::MeadowArrivalMoney);
  EXPECT_TRUE(Hub()->Data().IsZoneUnlocked(0)) << "the savanna stays open behind the player";

  // The intro plays as on a real arrival: the tortoises and the field, then the keeper is free.
  auto* pen = Find("TortoiseEnclosure")->GetComponent<ZooSite>();
  auto* field = Find("GrassField")->GetComponent<GrassProductionSite>();
  ASSERT_TRUE(pen != nullptr && field != nullptr);
  // All conditions are awaited together: the keeper being free proves nothing alone, since that
  // can also hold before the intro takes control.
  ASSERT_TRUE(StepUntil(60 * 40, [&] {
    return pen->IsRegistered() && pen->AnimalCount() == 1 && field->SlotCount() == 1 &&
           !PlayerController::Current()->IsGameControlled();
  }));
  // The intro itself moves the level on from 20 to 22, so this check has to follow the wait.
  EXPECT_EQ(Hub()->Data().UnlockProgressLevel, 22) << "the field itself is the next purchase";
}

TEST_F(EconomyStartSaveTest, TheCoastStartOpensTheCoastAtItsGateAndItsIntroHandsOutTheSeaLionsAndThePier) {
  std::string error;
  ASSERT_TRUE(EconomyStartSave::TryWrite("coast", error)) << error;
  ASSERT_TRUE(Launch());
  ASSERT_EQ(Hub()->ZoneID(), 2);
  EXPECT_EQ(Hub()->Data().UnlockProgressLevel, 40);
  EXPECT_EQ(Hub()->Data().Money(), EconomyStartSave::CoastArrivalMoney);
  EXPECT_TRUE(Hub()->Data().IsZoneUnlocked(0) && Hub()->Data().IsZoneUnlocked(1)) << "both zones behind stay open";

  auto* pen = Find("SeaLionEnclosure")->GetComponent<ZooSite>();
  // The base type is enough here, as only the registration is asked for.
  auto* pier = Find("FishingPier")->GetComponent<Site>();
  ASSERT_TRUE(pen != nullptr && pier != nullptr);
  ASSERT_TRUE(StepUntil(60 * 40, [&] {
    return pen->IsRegistered() && pen->AnimalCount() == 1 && pier->IsRegistered() &&
           !PlayerController::Current()->IsGameControlled();
  }));
  // Three levels pass during this intro, from 40 to 43.
  EXPECT_EQ(Hub()->Data().UnlockProgressLevel, 43) << "the feed room is the next purchase";
}

TEST_F(EconomyStartSaveTest, AFolderThatHoldsAGameIsNeverOverwritten) {
  testing_support::SaveBuilder save;
  save.InZone(0).Money(1234).ProgressLevel(9).TutorialFinished();
  save.Store();
  // The stored text is copied before the attempt, so any change to it shows in the comparison at
  // the end.
  const std::string before = Database::Store().GetString(Database::GameplayDataKey);
  // Without this, two empty strings would compare equal and the test would prove nothing.
  ASSERT_FALSE(before.empty());

  std::string error;
  EXPECT_FALSE(EconomyStartSave::TryWrite("meadow", error));
  EXPECT_NE(error.find("already holds a game"), std::string::npos) << error;
  EXPECT_EQ(Database::Store().GetString(Database::GameplayDataKey), before);
}

TEST_F(EconomyStartSaveTest, AnUnknownStageIsRefusedByName) {
  std::string error;
  EXPECT_FALSE(EconomyStartSave::TryWrite("moon", error));
  EXPECT_NE(error.find("moon"), std::string::npos) << error;
  EXPECT_FALSE(Database::Store().HasKey(Database::GameplayDataKey)) << "nothing written";
}

}  // namespace
