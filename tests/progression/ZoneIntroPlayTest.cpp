// The meadow's and the coast's intros played through the real session from
// built saves whose intro has not been seen: the fly-over, the starter pen
// with its first animal and the first food source, then the keeper is free.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/GameplayManager.h"
#include "data/Database.h"
#include "data/GameplayData.h"
#include "data/SiteStateData.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "player/PlayerController.h"
#include "progression/OverviewPlayer.h"
#include "progression/ZoneIntroTutorial.h"
#include "sites/FishingSite.h"
#include "sites/GrassProductionSite.h"
#include "sites/ZooSite.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

using platform::Vector3;

namespace {

// One zone's intro: the save it starts from and the names and ids of what it hands out.
struct Intro {
  int zone;
  int level;  // the level the previous zone's gate leaves behind
  // Key of the saved state that records whether the intro has been shown.
  int wrapperID;
  const char* pen;
  // The scene object's name; FoodSourceGiven() tells the kind of source by the component it finds
  // there.
  const char* foodSource;
};

// GoogleTest finds this by its name and prints the zone in failure messages in place of the
// struct's raw bytes.
void PrintTo(const Intro& intro, std::ostream* out) { *out << "zone " << intro.zone; }

const Intro Intros[] = {{1, 20, 2700, "TortoiseEnclosure", "GrassField"},
                        {2, 40, 3700, "SeaLionEnclosure", "FishingPier"}};

class ZoneIntroPlayTest : public testing_support::ZoneFixture, public testing::WithParamInterface<Intro> {
 protected:
  // The save has the zone unlocked and the tutorial finished but sets nothing about the intro, so
  // the launch finds it unseen and plays it.
  bool LaunchUnseen() {
    testing_support::SaveBuilder save;
    save.InZone(GetParam().zone)
        .UnlockZone(GetParam().zone)
        .Money(500)
        .ProgressLevel(GetParam().level)
        .TutorialFinished();
    return LaunchZone(save);
  }
  // Looks the intro up afresh on each call, so null means that it has ended or never started.
  ZoneIntroTutorial* IntroTutorial() const { return platform::FindObjectOfType<ZoneIntroTutorial>(); }
  ZooSite& Pen() const { return *Find(GetParam().pen)->GetComponent<ZooSite>(); }
  PlayerController& Keeper() const { return *PlayerController::Current(); }
  // A grass field counts as given once it has a slot, a pier once it is registered. An object with
  // neither component counts as not given.
  bool FoodSourceGiven() const {
    platform::GameObject* source = Find(GetParam().foodSource);
    if (auto* field = source->GetComponent<GrassProductionSite>()) return field->SlotCount() >= 1;
    if (auto* pier = source->GetComponent<FishingSite>()) return pier->IsRegistered();
    return false;
  }
  // Reads the running session's data, not the stored text; the kill test below reads the stored
  // copy. A wrapper without any state counts as unseen.
  bool IntroSeenInSave() const {
    auto state = Hub()->Data().LoadUnlockableWrapperSiteStateData({SmallGuid(GetParam().wrapperID), ""}).state;
    return state != nullptr && state->ProgressUnlockAnimationShowed;
  }
  // The camera the brain has live: the overview's while it flies.
  static bool OverviewCameraLive(const OverviewPlayer& overview) {
    const platform::VirtualCamera* camera = overview.overviewCamera.Get();
    return camera != nullptr && camera->enabled() && camera->gameObject().activeInHierarchy();
  }
};

TEST_P(ZoneIntroPlayTest, TheFirstVisitFliesOverOpensTheStarterPenAndFoodThenFreesTheKeeper) {
  ASSERT_TRUE(LaunchUnseen());
  ZoneIntroTutorial* intro = IntroTutorial();
  ASSERT_NE(intro, nullptr);
  EXPECT_TRUE(intro->IsPlaying());
  EXPECT_TRUE(IntroSeenInSave()) << "marked before it plays";
  EXPECT_TRUE(Keeper().IsGameControlled()) << "the keeper waits during the intro";

  // The fly-over: the overview camera travels along its path.
  OverviewPlayer* overview = Find("Intro/Overview")->GetComponent<OverviewPlayer>();
  ASSERT_NE(overview, nullptr);
  ASSERT_TRUE(OverviewCameraLive(*overview));
  const Vector3 startRig = overview->rig->position();
  // Waiting for one leg is enough to see the rig move, yet short enough that the pen must still be
  // closed.
  Stand(overview->legDuration);
  EXPECT_GT(glm::distance(startRig, overview->rig->position()), 10.0f) << "the camera flew along the zone";
  EXPECT_FALSE(Pen().IsRegistered()) << "the pen opens after the fly-over";
  // The stick is held for 30 frames during the intro. The small tolerance allows for settling but
  // not for a step.
  const Vector3 before = PlayerTransform().position();
  stick.Hold({0.0f, 1.0f});
  Step(30);
  stick.LetGo();
  EXPECT_LT(glm::distance(before, PlayerTransform().position()), 0.01f) << "the stick does nothing meanwhile";

  // Then the pen with its first animal, then the food source.
  ASSERT_TRUE(StepUntil(60 * 20, [&] { return Pen().IsRegistered(); }));
  EXPECT_EQ(Find("Intro/Overview"), nullptr) << "the overview is gone";
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return Pen().AnimalCount() == 1; })) << "its first animal";
  ASSERT_TRUE(StepUntil(60 * 20, [&] { return FoodSourceGiven(); }));
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return IntroTutorial() == nullptr; })) << "the intro ends";
  // Only the old pointer's value is compared here. Its object is gone by now, so it must not be
  // followed.
  EXPECT_FALSE(intro != nullptr && IntroTutorial() == intro);
  EXPECT_FALSE(Keeper().IsGameControlled());
  EXPECT_FALSE(overview != nullptr && Find("Intro/Overview") != nullptr);

  // The keeper walks again.
  const Vector3 free = PlayerTransform().position();
  ASSERT_TRUE(WalkTo(free + Vector3(0.0f, 0.0f, 3.0f), 5.0f)) << "the keeper is free afterwards";

  // The next start hands out nothing new and plays nothing.
  const int level = Hub()->Data().UnlockProgressLevel;
  ASSERT_TRUE(Relaunch());
  EXPECT_EQ(IntroTutorial(), nullptr);
  EXPECT_FALSE(Keeper().IsGameControlled());
  EXPECT_EQ(Pen().AnimalCount(), 1);
  EXPECT_TRUE(FoodSourceGiven());
  EXPECT_EQ(Hub()->Data().UnlockProgressLevel, level);
}

// The intro is marked as seen before it plays, so a session killed halfway never replays it. The
// next launch must then hand out the pen, the animal and the food source itself, or the player
// would be left without them.
TEST_P(ZoneIntroPlayTest, AKillDuringTheIntroHandsOutTheStarterSetWithoutItNextTime) {
  ASSERT_TRUE(LaunchUnseen());
  ASSERT_NE(IntroTutorial(), nullptr);
  // One second is well inside the fly-over, so nothing has been handed out yet when the session is
  // cut off.
  Stand(1.0f);
  ASSERT_FALSE(Pen().IsRegistered());
  // What a kill now would leave behind: the stored text already says the intro ran.
  const auto stored = Tamberlin::Data::Database::LoadGameplayData();
  ASSERT_NE(stored, nullptr);
  const auto wrapper = stored->LoadUnlockableWrapperSiteStateData({SmallGuid(GetParam().wrapperID), ""}).state;
  ASSERT_NE(wrapper, nullptr);
  EXPECT_TRUE(wrapper->ProgressUnlockAnimationShowed) << "saved before the intro plays";
  RestartEngine();
  // No built save is passed this time: the session has to start from what the first one stored.
  ASSERT_TRUE(Launch());
  Step(2);
  EXPECT_EQ(IntroTutorial(), nullptr) << "no second intro";
  EXPECT_FALSE(Keeper().IsGameControlled());
  // The openings play their short rise, without a camera focus.
  EXPECT_TRUE(StepUntil(60 * 3, [&] { return Pen().IsRegistered() && FoodSourceGiven(); }));
  EXPECT_EQ(Pen().AnimalCount(), 1);
  EXPECT_FALSE(Keeper().IsGameControlled());
}

TEST_P(ZoneIntroPlayTest, AnOverviewThatNeverEndsIsCutOffByTheTimeout) {
  ASSERT_TRUE(LaunchUnseen());
  ZoneIntroTutorial* intro = IntroTutorial();
  ASSERT_NE(intro, nullptr);
  // An overview that never reports its end.
  platform::GameObject* overview = Find("Intro/Overview");
  ASSERT_NE(overview, nullptr);
  // Only the component goes, while its game object stays. With nobody left to report the end of
  // the flight, the timeout alone can move the intro on.
  platform::Destroy(*overview->GetComponent<OverviewPlayer>());
  const float timeout = intro->overviewTimeout;
  // Brackets the timeout: one second before it nothing has opened, and the pen must open within
  // the three seconds that follow, at most two past the timeout.
  Stand(timeout - 1.0f);
  EXPECT_TRUE(Keeper().IsGameControlled()) << "still waiting just before the timeout";
  EXPECT_FALSE(Pen().IsRegistered());
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return Pen().IsRegistered(); })) << "the timeout moves the intro on";
  ASSERT_TRUE(StepUntil(60 * 30, [&] { return IntroTutorial() == nullptr; }));
  EXPECT_FALSE(Keeper().IsGameControlled()) << "the keeper is free";
  EXPECT_EQ(Pen().AnimalCount(), 1);
  EXPECT_TRUE(FoodSourceGiven());
}

// Runs each test once per zone, named Zone1 and Zone2. GoogleTest needs these suffixes to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Zones, ZoneIntroPlayTest, testing::ValuesIn(Intros),
                         [](const testing::TestParamInfo<Intro>& info) {
                           return "Zone" + std::to_string(info.param.zone);
                         });

}  // namespace
