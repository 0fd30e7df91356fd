/*
 * Runs the hub through whole sessions: a record is stored, the game is launched on it, and the hub
 * is then asked about gates, zones, clocks and counts. State flows from the stored record into the
 * hub's live data, and back to storage when a zone is left or the game quits. Records and
 * overrides must therefore be in place before the launch, which is when they are read. Each zone
 * scene has its own hub, so the tests ask for the hub again after travelling.
 */
#include "core/GameplayManager.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "data/Database.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Json.h"
#include "platform/data/Prefs.h"
#include "platform/input/Joystick.h"
#include "platform/nav/NavMesh.h"
#include "support/SessionFixture.h"
#include "ui/GUIManager.h"
#include "ui/NotificationOverlay.h"

using Gate = GameplayManager::ProgressGate;
using GameplayScene = GameplayManager::GameplayScene;
using Tamberlin::Data::Database;
using Tamberlin::Data::GameplayData;

namespace {

class GameplayManagerTest : public testing_support::SessionFixture {
 protected:
  // A stored gameplay record, as an earlier run would have left it.
  void Store(const std::function<void(GameplayData&)>& edit) {
    // The current version marks the record as up to date, and bit 0 opens the first zone as in a
    // real save. The edit runs last, so a test can override either.
    GameplayData record;
    record.version = GameplayData::DataSchemaVersion;
    record.zoneUnlockStateBitSet.SetBit(0);
    edit(record);
    Database::SaveGameplayData(record);
  }
  std::unique_ptr<GameplayData> Stored() { return Database::LoadGameplayData(); }

  // A failed assertion here returns from this helper only, and the calling test goes on.
  // References to the old hub or its data must not be used afterwards.
  void Travel(GameplayScene zone) {
    Hub()->LoadZoneScene(zone);
    ASSERT_TRUE(StepUntilZonePlayable(static_cast<int>(zone)));
  }

  std::vector<Gate> opened;
  // Gates that opened before this call are not reported again, so call it before the level changes
  // that are to be recorded. The subscription is tied to the current hub and does not follow the
  // player into another zone.
  void ListenToGates() {
    Hub()->ProgressGateOpenedObservable().Subscribe([this](Gate g) { opened.push_back(g); }).AddTo(*Hub());
  }
};

TEST_F(GameplayManagerTest, TheHubRegistersLoadsTheSavedGameAndShowsTheOverlay) {
  Store([](GameplayData& d) {
    d.AddMoney(321);
    d.TutorialFinished = true;
  });
  ASSERT_TRUE(Launch());
  GameplayManager* hub = Hub();
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(hub->ZoneID(), 0);
  EXPECT_EQ(hub->CurrentGameplayScene(), GameplayScene::Carnivore);
  EXPECT_EQ(hub->Data().Money(), 321);
  EXPECT_EQ(hub->Data().CurrentZone(), 0);
  EXPECT_EQ(hub->CurrentZoneConfig()->ID.Value.Value(), 100);
  EXPECT_EQ(hub->Data().zoneIdleTimes.size(), 3u);
  EXPECT_NE(NotificationOverlay::Instance(), nullptr);
  EXPECT_EQ(GUIManager::DirectInstance()->ShowingNotificationCount(), 1u);
  EXPECT_EQ(hub->NavMeshBuildCount(), 1) << "built once on the first frame";
  EXPECT_GT(engine->GetModule<platform::NavMesh>().polygonCount(), 0) << "the zone's floor is walkable";
}

TEST_F(GameplayManagerTest, AFreshGameStartsWithDefaults) {
  ASSERT_TRUE(Launch());
  GameplayData& d = Hub()->Data();
  // A new record is empty; the guided start's first step grants its money and moves on.
  EXPECT_EQ(d.Money(), Hub()->Config().TutorialInitialMoney);
  // The level is already 1 because the guided start has taken its first step by the time the
  // launch returns.
  EXPECT_EQ(d.UnlockProgressLevel, 1);
  EXPECT_FALSE(d.TutorialFinished);
  EXPECT_TRUE(d.IsZoneUnlocked(0)) << "the first zone is open from the start";
  EXPECT_FALSE(d.IsZoneUnlocked(1));
  EXPECT_NE(d.playerData, nullptr);
}

TEST_F(GameplayManagerTest, ProgressGatesOpenOnceWhenTheirLevelIsReached) {
  // Without the guided start, which would move the level on by itself.
  Store([](GameplayData& d) { d.TutorialFinished = true; });
  ASSERT_TRUE(Launch());
  ListenToGates();
  GameplayData& d = Hub()->Data();
  for (Gate g : {Gate::DeliveryTruck, Gate::Thief, Gate::Buff, Gate::Visitor})
    EXPECT_FALSE(Hub()->IsProgressGateOpen(g));
  // One update can open several gates. The list below fixes their order too: the truck before the
  // visitors.
  d.UpdateUnlockProgress(6);  // truck and visitors
  EXPECT_EQ(opened, (std::vector<Gate>{Gate::DeliveryTruck, Gate::Visitor}));
  d.UpdateUnlockProgress(7);  // thieves
  d.UpdateUnlockProgress(8);
  // The buff gate needs 10 and still opens on a jump from 8 to 12, because reaching or passing the
  // level is enough. Only the rating gate asks for an exact match.
  d.UpdateUnlockProgress(12);  // buffs from 10
  EXPECT_EQ(opened, (std::vector<Gate>{Gate::DeliveryTruck, Gate::Visitor, Gate::Thief, Gate::Buff}))
      << "no gate opens twice";
  for (Gate g : {Gate::DeliveryTruck, Gate::Thief, Gate::Buff, Gate::Visitor})
    EXPECT_TRUE(Hub()->IsProgressGateOpen(g));
  EXPECT_FALSE(Hub()->IsProgressGateOpen(Gate::Rating)) << "the jump from 8 to 12 passed over 9";
}

TEST_F(GameplayManagerTest, ASaveAlreadyPastTheLevelsOpensEveryGateOnTheFirstFrameButNeverTheRating) {
  Store([](GameplayData& d) { d.UnlockProgressLevel = 12; });
  ASSERT_TRUE(Launch());
  for (Gate g : {Gate::DeliveryTruck, Gate::Thief, Gate::Buff, Gate::Visitor})
    EXPECT_TRUE(Hub()->IsProgressGateOpen(g));
  // Listening starts after the first frame has opened the gates. The empty list below shows that
  // level 13 announces none of them a second time.
  ListenToGates();
  Hub()->Data().UpdateUnlockProgress(13);
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(Hub()->IsProgressGateOpen(Gate::Rating));
}

TEST_F(GameplayManagerTest, TheRatingGateOpensOnlyOnItsExactLevel) {
  struct Case {
    std::vector<int> levels;
    bool opens;
  };
  // The last two rows are the ways to miss level 9: stepping over it from 8 to 10, and being given
  // 9 when the level is already 10.
  const Case cases[] = {{{9}, true}, {{8, 9}, true}, {{8, 10}, false}, {{10, 9}, false}};
  for (const Case& c : cases) {
    // Level 3 lies below the gates' levels, so the gate's state comes from the case's own steps.
    Store([](GameplayData& d) { d.UnlockProgressLevel = 3; });
    ASSERT_TRUE(Launch());
    for (int level : c.levels) Hub()->Data().UpdateUnlockProgress(level);
    EXPECT_EQ(Hub()->IsProgressGateOpen(Gate::Rating), c.opens) << "levels " << ::testing::PrintToString(c.levels);
    // The restart comes before the next round's Store. Quitting saves the running game, which
    // would otherwise overwrite the new record.
    QuitAndRestart();
  }
}

TEST_F(GameplayManagerTest, EnteringAZoneMarksItVisitedAndTheNextZoneStatesFollow) {
  ASSERT_TRUE(Launch());
  GameplayManager* hub = Hub();
  EXPECT_TRUE(hub->Data().IsZoneVisited(0));
  EXPECT_FALSE(hub->NextZoneUnlockedState().Value());
  EXPECT_FALSE(hub->NextZoneUnlockedButNotVisitedState().Value());
  EXPECT_FALSE(hub->NextZoneProgressUnlockedState().Value());

  hub->Data().UpdateUnlockProgress(20);  // the Herbivore gate may be bought now
  EXPECT_TRUE(hub->NextZoneProgressUnlockedState().Value());

  // Each entry pairs the unlocked state, read at the moment of the event, with the new not-visited
  // value. Subscribing delivers the current value at once, which gives the first pair of false and
  // false. The second pair shows that the unlocked state is already true when the not-visited
  // state announces its change, so a listener sees no half-updated mix.
  std::vector<std::pair<bool, bool>> seen;
  hub->NextZoneUnlockedButNotVisitedState()
      .Subscribe([&](bool v) {
        seen.push_back({hub->NextZoneUnlockedState().Value(), v});
      })
      .AddTo(*hub);
  hub->DoUnlockZone(1);
  // Both flip in the same call.
  EXPECT_EQ(seen, (std::vector<std::pair<bool, bool>>{{false, false}, {true, true}}));

  Travel(GameplayScene::Herbivore);
  EXPECT_TRUE(Hub()->Data().IsZoneVisited(1));
  // The next zone is counted from the one being played, so the player has to return to zone 0 for
  // its hub to report on zone 1 again.
  Travel(GameplayScene::Carnivore);
  EXPECT_TRUE(Hub()->NextZoneUnlockedState().Value());
  EXPECT_FALSE(Hub()->NextZoneUnlockedButNotVisitedState().Value()) << "visited now";
  EXPECT_TRUE(Hub()->NextZoneProgressUnlockedState().IsCompleted()) << "nothing left to wait for";
}

TEST_F(GameplayManagerTest, TheLastZoneHasNoNextZone) {
  Store([](GameplayData& d) {
    d.UnlockProgressLevel = 60;
    for (int z = 0; z < 3; ++z) d.zoneUnlockStateBitSet.SetBit(z);
  });
  // Starts the session in zone 2, the last of the three, and must be set before the launch picks
  // the zone.
  GameManager::SetStartZoneOverride(2);
  ASSERT_TRUE(Launch());
  // There is no zone 3. The call must do no harm, and the three states must stay false even with
  // every zone unlocked and the level at 60.
  Hub()->DoUnlockZone(3);
  EXPECT_FALSE(Hub()->NextZoneUnlockedState().Value());
  EXPECT_FALSE(Hub()->NextZoneUnlockedButNotVisitedState().Value());
  EXPECT_FALSE(Hub()->NextZoneProgressUnlockedState().Value());
}

TEST_F(GameplayManagerTest, SixHundredSecondsOfPlayAddSixHundredSecondsToEveryZone) {
  const std::vector<float> before = {5.0f, 50.0f, 500.0f};
  Store([&](GameplayData& d) { d.zoneIdleTimes = before; });
  ASSERT_TRUE(Launch());
  // The clocks start with the hub, so some launch time has already been added by now. It is
  // measured once on zone 0 and taken off for the other zones as well.
  const float sinceCreation = Hub()->GetZoneIdleTime(0) - before[0];  // the launch after the hub was made
  Advance(600.0f);
  for (int z = 0; z < 3; ++z) {
    EXPECT_NEAR(Hub()->GetZoneIdleTime(z), before[static_cast<size_t>(z)] + sinceCreation + 600.0f, 0.05f)
        << "zone " << z << " runs while another is played";
  }
  // Leaving the zone banks the clocks when its scene goes.
  const float left = platform::Time::unscaledTime();
  Hub()->LoadZoneScene(GameplayScene::Herbivore);
  ASSERT_TRUE(StepUntil(120, [&] { return engine->Scenes().ActiveScene().name() == "Gameplay2"; }));
  const float loading = platform::Time::unscaledTime() - left;  // the load before the old scene went
  // Read after the old scene has gone, so it holds the banked values. Zone 1, for example, should
  // hold its 50 s, the launch, the 600 s of play and the load.
  const auto stored = Stored();
  for (int z = 0; z < 3; ++z) {
    const float added = stored->GetStoredZoneIdleTime(z) - before[static_cast<size_t>(z)];
    // The tolerance is one and a half frames at 60 frames a second, as the scene change may fall
    // on either side of a step.
    EXPECT_NEAR(added - loading - sinceCreation, 600.0f, 1.5f / 60.0f) << "zone " << z;
  }
  // If the new hub took over the old running part as well, that time would be counted twice: once
  // in the banked value and once in the clock.
  EXPECT_NEAR(Hub()->GetZoneIdleTime(2), stored->GetStoredZoneIdleTime(2), 1.5f / 60.0f)
      << "the new hub's running clocks start at 0";
}

TEST_F(GameplayManagerTest, ResettingAZoneClockStartsItAgainFromZero) {
  Store([](GameplayData& d) { d.zoneIdleTimes = {5.0f, 50.0f, 500.0f}; });
  ASSERT_TRUE(Launch());
  // Zone 1 loses its stored 50 s too, so 30 s later it reads 30 and not 80. Zone 2 is untouched
  // and goes on from 500.
  Hub()->ResetZoneIdleTime(1);
  Advance(30.0f);
  EXPECT_NEAR(Hub()->GetZoneIdleTime(1), 30.0f, 0.05f);
  EXPECT_GT(Hub()->GetZoneIdleTime(2), 530.0f);
  EXPECT_FLOAT_EQ(Hub()->GetZoneIdleTime(9), 0.0f) << "no such zone";
}

TEST_F(GameplayManagerTest, QuittingBanksTheRunningIdleTimeAndSaves) {
  Store([](GameplayData& d) { d.TutorialFinished = true; });
  ASSERT_TRUE(Launch());
  Advance(100.0f);
  // Taken just before quitting, since the hub is gone once the engine is reset.
  const float idle = Hub()->GetZoneIdleTime(1);
  Hub()->Data().AddMoney(77);
  engine->SendApplicationQuit();
  // The old engine is destroyed first. Assigning the new one directly would build it while the old
  // one was still alive.
  engine.reset();
  engine = std::make_unique<platform::Engine>();
  const auto stored = Stored();
  EXPECT_EQ(stored->Money(), 77);
  EXPECT_NEAR(stored->GetStoredZoneIdleTime(1), idle, 0.05f);
  EXPECT_TRUE(stored->IsZoneVisited(0));
}

TEST_F(GameplayManagerTest, TravellingSavesAndTheNextZoneReadsTheSameState) {
  Store([](GameplayData& d) { d.TutorialFinished = true; });
  ASSERT_TRUE(Launch());
  GameplayData& d = Hub()->Data();
  d.AddMoney(1234);
  d.UpdateUnlockProgress(5);
  // Asking for a site with no record yet creates one, and the change goes straight into the hub's
  // data.
  d.LoadZooSiteStateData(UniqueGuidRef{SmallGuid(1100), {}}).state->AnimalCount = 2;
  d.GiftCountdownTimer = 42;
  // Kept as text because d belongs to the first zone's hub, which does not outlive the trip.
  const std::string before = Database::ToText(d);

  Travel(GameplayScene::Herbivore);
  GameplayData& next = Hub()->Data();
  EXPECT_EQ(next.Money(), 1234);
  EXPECT_EQ(next.UnlockProgressLevel, 5);
  EXPECT_EQ(next.LoadZooSiteStateData(UniqueGuidRef{SmallGuid(1100), {}}, false).state->AnimalCount, 2);
  EXPECT_EQ(next.CurrentZone(), 1);
  EXPECT_EQ(GameManager::DirectInstance()->User().CurrentGameplaySceneIndex, 1);

  Travel(GameplayScene::Carnivore);
  GameplayData& back = Hub()->Data();
  EXPECT_EQ(back.Money(), 1234);
  // Only the clocks, the visit bits and the gift countdown moved on.
  back.zoneIdleTimes = Tamberlin::Data::GameplayData().zoneIdleTimes;
  GameplayData original;
  std::string error;
  // The snapshot goes through the same reader as a save, so the comparison below is between two
  // real records.
  ASSERT_TRUE(Database::TryRead(before, original, error)) << error;
  // Every record of before is still there; the meadow's enclosures added their own on the visit.
  for (const auto& [id, record] : original.zooSiteDataLookup) {
    ASSERT_TRUE(back.zooSiteDataLookup.contains(id)) << id;
    EXPECT_EQ(back.zooSiteDataLookup.at(id)->AnimalCount, record->AnimalCount) << id;
  }
  // The reverse check: a record that was not there before must have an id from 2000 to 2999.
  // Anything else would mean the trip made up a site.
  for (const auto& [id, record] : back.zooSiteDataLookup) {
    EXPECT_TRUE(original.zooSiteDataLookup.contains(id) || (id >= 2000 && id < 3000)) << id << " comes from nowhere";
  }
  EXPECT_TRUE(back.IsZoneVisited(1));
}

TEST_F(GameplayManagerTest, CountsComeFromTheSavedRecordsOfEachZone) {
  ASSERT_TRUE(Launch());
  GameplayManager& hub = *Hub();
  GameplayData& d = hub.Data();
  EXPECT_EQ(hub.GetZooSiteCount(0), 0);
  EXPECT_EQ(hub.GetStaffCount(0), 0);
  EXPECT_FLOAT_EQ(hub.GetZoneProgressValue(0), 0.0f);

  // These calls create the records in the live data, and the counts below are read from them
  // without any enclosure being built.
  auto lion = d.LoadZooSiteStateData(UniqueGuidRef{SmallGuid(1100), {}});
  lion.state->SiteUnlockState.Unlocked = true;
  lion.state->AnimalCount = 2;
  auto cheetah = d.LoadZooSiteStateData(UniqueGuidRef{SmallGuid(1101), {}});
  cheetah.state->AnimalCount = 1;  // bought animals of a locked site still count for progress
  d.LoadStaffSiteStateData(StaffType::Feed, UniqueGuidRef{SmallGuid(1600), {}}).state->StaffCount = 3;
  d.LoadStaffSiteStateData(StaffType::CleanPoo, UniqueGuidRef{SmallGuid(1601), {}}).state->StaffCount = 1;

  // Only the lion's site is unlocked, so the cheetah's does not add to the site count.
  EXPECT_EQ(hub.GetZooSiteCount(0), 1);
  // The 3 feeders and 1 cleaner sit in different rooms, and the count adds up both kinds.
  EXPECT_EQ(hub.GetStaffCount(0), 4);
  EXPECT_EQ(hub.GetStaffCount(1), 0) << "another zone's rooms";
  // The capacity is summed over every enclosure configured for the zone, including those with no
  // record. Progress is then the 2 + 1 animals owned out of that total.
  int capacity = 0;
  for (const UniqueGuidRef& id : hub.Config().ZoneConfigs[0].ZooSiteIDs) {
    capacity += hub.Config().Site.GetZooSiteConfig(id.Value.Value())->MaxAnimalCount;
  }
  EXPECT_FLOAT_EQ(hub.GetZoneProgressValue(0), 3.0f / static_cast<float>(capacity));
  EXPECT_EQ(hub.GetZooSiteCount(7), 0) << "no such zone";
}

TEST_F(GameplayManagerTest, TheJoystickCanBeTurnedOffReleasedAndBack) {
  ASSERT_TRUE(Launch());
  GameplayManager& hub = *Hub();
  platform::GameObject* canvas = hub.joyStickCanvas.Get();
  platform::Joystick* stick = hub.simpleJoystick.Get();
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(stick, nullptr);
  hub.ToggleJoystickInput(false);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_FALSE(stick->IsHeld());
  hub.ToggleJoystickInput(true);
  EXPECT_TRUE(canvas->activeSelf());
  hub.ReleaseJoystick();
  EXPECT_TRUE(canvas->activeSelf()) << "released and shown again";
  // No frame is stepped after this call, so the old scene and the canvas pointer still exist. The
  // canvas has to be hidden by the call itself and not later by the scene change.
  hub.LoadZoneScene(GameplayScene::Herbivore);
  EXPECT_FALSE(canvas->activeSelf()) << "no steering while travelling";
}

TEST_F(GameplayManagerTest, MovingToAZoneRunsTheGivenAction) {
  ASSERT_TRUE(Launch());
  int ran = 0;
  EXPECT_TRUE(Hub()->TryMoveToZone(GameplayScene::Marine, [&] { ++ran; }));
  // A missing action is accepted and the move still succeeds. The counter stays at 1 from the
  // first call.
  EXPECT_TRUE(Hub()->TryMoveToZone(GameplayScene::Marine, nullptr));
  EXPECT_EQ(ran, 1);
}

}  // namespace

namespace {

// The shipped content with every visitor's spawn weight at 0, which the configuration refuses.
void WriteContentWithoutVisitorWeights(const testing_support::TempFolder& content) {
  // Only the config folder is copied, because its visitor file is about to be rewritten. Through a
  // link that write would change the shipped data. The other folders are only read, so links are
  // enough. The copy takes the files directly inside config and does not go down into subfolders.
  const std::filesystem::path shipped = std::filesystem::path(QUENBY_SOURCE_DIR) / "data";
  for (const char* folder : {"scenes", "prefabs", "ui"}) {
    std::filesystem::create_directory_symlink(shipped / folder, content / folder);
  }
  std::filesystem::copy(shipped / "config", content / "config");
  platform::Json visitors;
  std::string error;
  ASSERT_TRUE(platform::JsonFormat::TryParse(content.Read("config/Visitors.json"), visitors, error)) << error;
  // All weights must go to 0. A single one left above it would still give the configuration
  // something to choose from.
  for (auto& visitor : visitors["visitorConfigs"]) visitor["SpawnProbability"] = 0.0;
  content.Write("config/Visitors.json", platform::JsonFormat::DumpIndented(visitors));
}

}  // namespace

TEST_F(GameplayManagerTest, ABrokenConfigurationNeverWritesTheSave) {
  // An old save at level 0: migrated with a broken configuration it would unlock every zone.
  platform::Prefs::Current().SetString("GameplayData", R"({"Money":70,"UnlockProgressLevel":0,"TutorialFinished":true})");
  ASSERT_TRUE(platform::Prefs::Current().Flush());
  testing_support::TempFolder content;
  WriteContentWithoutVisitorWeights(content);
  // The root has to change before the launch, which is when the configuration is read.
  platform::ContentLibrary::SetRoot(content.path());
  ASSERT_TRUE(Launch());
  EXPECT_EQ(Hub()->Data().Money(), 70);
  // Both ways of writing are tried, an explicit save here and the quit on the next line.
  Hub()->SaveData();
  QuitAndRestart();
  platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data");
  // Compared as exact text: even a save that kept the money and level would add the version and
  // other fields and fail here.
  EXPECT_EQ(platform::Prefs::Current().GetString("GameplayData"), R"({"Money":70,"UnlockProgressLevel":0,"TutorialFinished":true})");
}
