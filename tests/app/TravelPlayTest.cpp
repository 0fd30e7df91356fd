// Zones through the real session from built saves: the gate that sells the
// next zone and drives there, the zone list with the idle income of the zones
// left behind, the zone widget's dot and the zone map.
#include <gtest/gtest.h>

#include <string>

#include "core/GameplayManager.h"
#include "data/AgentTypes.h"
#include "data/GameplayData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/render/VirtualCamera.h"
#include "platform/services/NullAnalytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/MoneyUnlockActionInteractRegion.h"
#include "player/PlayerController.h"
#include "platform/core/Engine.h"
#include "progression/GotoZoneRegion.h"
#include "sites/Site.h"
#include "progression/GuideManager.h"
#include "progression/ZoneIntroTutorial.h"
#include "progression/map/MapCameraController.h"
#include "progression/map/MapMarkerEntity.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"
#include "ui/PlayScreen.h"
#include "ui/PopupGoToNextZonePrompt.h"
#include "ui/PopupMap.h"
#include "ui/PopupSelectZone.h"
#include "ui/ZoneNavigationItem.h"
#include "ui/ZoneSelectContainer.h"
#include "ui/attention/AttentionDot.h"
#include "util/MoneyUtils.h"

namespace {

using platform::Vector3;
using TravelGateState = GotoZoneRegion::State;

// Each test builds a save, launches it through the real session and then acts as a player would,
// by walking onto floor regions or pressing buttons by path. Results are read from three places:
// the live hub data, the objects on screen and the stored save. Tests about persistence also kill
// and relaunch the game, so that only what was written by then survives. Those that loop over
// cases restart the engine between saves.
class TravelPlayTest : public testing_support::ZoneFixture {
 protected:
  int Money() const { return Hub()->Data().Money(); }
  platform::ui::UiSystem& Ui() const { return engine->GetModule<platform::ui::UiSystem>(); }
  // Returns whether the click reached its target. One step runs either way, so the caller sees the
  // state after the handlers have had a frame.
  bool Press(std::string_view path) {
    const bool reached = Ui().TryClick(path);
    Step();
    return reached;
  }
  // Looks the gate up anew on each call, so a test calls it again after a relaunch or restart
  // instead of keeping the old reference.
  GotoZoneRegion& Gate() const {
    platform::GameObject* gate = Find("ZoneExit");
    EXPECT_NE(gate, nullptr) << "the zone has no gate";
    return *gate->GetComponent<GotoZoneRegion>();
  }
  // Objects of the zone, or of the screens and popups (paths from their panel's name).
  platform::GameObject* FindAny(std::string_view path) const {
    // Only the first slash splits the path: "PopupMap/View" gives the panel PopupMap and the rest
    // "View". Without a slash the head is the whole path and the rest is empty, which stands for
    // the panel itself.
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    platform::Component* panel = nullptr;
    if (head == "PlayScreen") panel = PlayScreen::Instance();
    if (head == "PopupSelectZone") panel = PopupSelectZone::Instance();
    if (head == "PopupMap") panel = PopupMap::Instance();
    if (head == "PopupGoToNextZonePrompt") panel = PopupGoToNextZonePrompt::Instance();
    // The full path goes to the zone search when the head is no known panel, as in
    // "ZoneExit/Graphics/Car", and also when the panel is known but has no instance at the moment.
    if (panel == nullptr) return Find(path);
    return rest.empty() ? &panel->gameObject() : panel->gameObject().Find(rest);
  }
  // A missing object and an inactive one, or one under an inactive parent, all count as not shown.
  bool Shown(std::string_view path) const {
    platform::GameObject* object = FindAny(path);
    return object != nullptr && object->activeInHierarchy();
  }
  // A missing object or text comes back as a message holding the path, so a failed comparison says
  // where it looked.
  std::string TextOf(std::string_view path) const {
    platform::GameObject* object = FindAny(path);
    const auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
    return text != nullptr ? std::string(text->text()) : std::string("<no text at ") + std::string(path) + ">";
  }
  // Null when either the object or its button is missing; tests that go on to use the button for
  // the first time assert on it.
  platform::ui::Button* ButtonAt(std::string_view path) const {
    platform::GameObject* object = FindAny(path);
    return object != nullptr ? object->GetComponent<platform::ui::Button>() : nullptr;
  }
  // Where the main camera's view meets the ground.
  Vector3 CameraGroundPoint() const {
    const platform::Transform& camera = platform::Camera::main()->transform();
    const Vector3 forward = camera.rotation() * Vector3(0.0f, 0.0f, 1.0f);
    const Vector3 from = camera.position();
    // Follows the view until its height is zero: from height 10 with forward.y at -0.5 the factor
    // is 20. The camera must be tilted, since a level view has forward.y at 0 and never meets the
    // ground.
    return from + forward * (-from.y / forward.y);
  }
  // The savanna at the level where its gate opens, the tutorial done.
  static testing_support::SaveBuilder& Savanna(testing_support::SaveBuilder& save, int money, int level = 20) {
    // Fills in the caller's builder and returns that same one, so the call can sit inside
    // LaunchZone while the builder outlives it.
    save.InZone(0).Money(money).ProgressLevel(level).TutorialFinished();
    return save;
  }
  // Events as the game names them for the analytics service ("vlQuenby_" and the event).
  int EventCount(std::string_view name) const {
    int count = 0;
    // The whole name must match, prefix included, so "unlock_zone_map" and "unlock_zone_ui" are
    // counted apart.
    for (const auto& event : Analytics().Events()) count += event.name == "vlQuenby_" + std::string(name) ? 1 : 0;
    return count;
  }
  // Stands on a floor region for `seconds`, the stick let go.
  bool StandOn(std::string_view region, float seconds) {
    // A walk that fails ends here without the wait, so false means the region was never reached,
    // not that standing on it did nothing.
    if (!WalkTo(PositionOf(region), 20.0f, 0.3f)) return false;
    Stand(seconds);
    return true;
  }
};

TEST_F(TravelPlayTest, TheGateSellsTheMeadowWithACameraGlideAndDrivesThere) {
  testing_support::SaveBuilder save;
  ASSERT_TRUE(LaunchZone(Savanna(save, 10000)));
  GotoZoneRegion& gate = Gate();
  EXPECT_EQ(gate.CurrentState(), TravelGateState::Purchasable) << "level 20 opens the sale";
  EXPECT_TRUE(Shown("ZoneExit/Graphics/Car"));
  EXPECT_TRUE(Shown("ZoneExit/UnlockRegion"));
  EXPECT_FALSE(Shown("ZoneExit/NextRegion"));
  auto* sale = Find("ZoneExit/UnlockRegion")->GetComponent<MoneyUnlockActionInteractRegion>();
  ASSERT_NE(sale, nullptr);
  EXPECT_EQ(sale->PriceInMoney(), Hub()->Config().GetZoneConfig(1)->PurchasePrice);
  EXPECT_EQ(sale->PriceInMoney(), 8000);

  // The one-off glide: the camera goes to the gate, then back to the keeper.
  GuideManager* guide = GuideManager::Instance();
  ASSERT_NE(guide, nullptr);
  const Vector3 focus = PositionOf("ZoneExit/FocusPoint");
  // Waiting for a session to start first matters: the later wait for no session would otherwise be
  // met before any glide began.
  ASSERT_TRUE(StepUntil(60 * 4, [&] { return guide->HasActiveFocusSession(); }));
  // The sites this level reveals glide first (a dozen from a save made at
  // level 20, about 40 s of them); the gate's turn comes after them.
  ASSERT_TRUE(StepUntil(60 * 90, [&] {
    const Vector3 seen = CameraGroundPoint();
    // Only x and z are compared, because the focus point may lie above the ground while the seen
    // point is on it.
    return glm::distance(glm::vec2(seen.x, seen.z), glm::vec2(focus.x, focus.z)) < 1.0f;
  })) << "the camera looks at the gate";
  ASSERT_TRUE(StepUntil(60 * 6, [&] { return !guide->HasActiveFocusSession(); })) << "the focus ends by itself";
  // The focus session is over, but the camera gets two more seconds to travel back before its
  // distance from the gate is measured.
  Stand(2.0f);
  EXPECT_GT(glm::distance(CameraGroundPoint(), focus), 8.0f) << "and came back to the keeper";

  ASSERT_TRUE(StandOn("ZoneExit/UnlockRegion", 2.5f));
  EXPECT_EQ(Money(), 2000) << "the meadow's price is taken";
  EXPECT_TRUE(Hub()->Data().IsZoneUnlocked(1));
  EXPECT_EQ(gate.CurrentState(), TravelGateState::Drivable);
  EXPECT_FALSE(Shown("ZoneExit/UnlockRegion"));
  EXPECT_TRUE(Shown("ZoneExit/NextRegion")) << "paying turns the sale into the drive";
  EXPECT_EQ(EventCount("unlock_zone_map"), 1);
  // Loads the save from storage instead of asking the hub, which would show the purchase even if
  // nothing had been written.
  const auto stored = GameplayManager::LoadData();
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->IsZoneUnlocked(1)) << "saved at once";
  EXPECT_EQ(stored->Money(), 2000);

  // Taken before the drive starts, since both later checks measure the car's movement from here.
  const Vector3 carStart = PositionOf("ZoneExit/Graphics/Car");
  ASSERT_TRUE(WalkTo(PositionOf("ZoneExit/NextRegion"), 20.0f, 0.3f));
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return gate.IsDriving(); })) << "holding the drive region starts the drive";
  EXPECT_FALSE(PlayerController::Current() != nullptr && PlayerController::Current()->gameObject().activeInHierarchy())
      << "the keeper gets in";
  EXPECT_FALSE(Shown("JoystickCanvas")) << "the stick is off";
  EXPECT_EQ(Find("ZoneExit/NextRegion"), nullptr) << "the regions are gone";
  Advance(1.0f);
  EXPECT_LT(PositionOf("ZoneExit/Graphics/Car").x, carStart.x) << "the car backs up a little first";
  // The car is sampled twice, about 1.0 and 2.3 seconds into the drive: first while it is behind
  // its start, then once it is more than 3 units ahead.
  Advance(1.3f);
  EXPECT_GT(PositionOf("ZoneExit/Graphics/Car").x, carStart.x + 3.0f) << "then pulls away east";

  ASSERT_TRUE(StepUntilZonePlayable(1, 60 * 15)) << "the meadow loads";
  EXPECT_TRUE(Hub()->Data().IsZoneVisited(1));
  // The meadow's intro on the first visit; the keeper is free after it.
  platform::GameObject* introObject = Find("Intro");
  ASSERT_NE(introObject, nullptr);
  // Held weakly: the intro may remove itself when it is over.
  const platform::Ref<ZoneIntroTutorial> intro(introObject->GetComponent<ZoneIntroTutorial>());
  ASSERT_TRUE(intro);
  // The intro has to be seen playing before its end is awaited, or the next wait would pass at
  // once on an intro that had not begun.
  EXPECT_TRUE(StepUntil(60 * 5, [&] { return intro && intro->IsPlaying(); })) << "the intro plays";
  // Either outcome counts as the end: the component is gone, or it is still there and no longer
  // playing.
  ASSERT_TRUE(StepUntil(60 * 60, [&] { return !intro || !intro->IsPlaying(); })) << "and ends";
  Step(2);
  ASSERT_NE(PlayerController::Current(), nullptr);
  EXPECT_TRUE(PlayerController::Current()->gameObject().activeInHierarchy());
  EXPECT_TRUE(Shown("JoystickCanvas"));
  // The target is set relative to where the intro left the keeper, so the check does not depend on
  // that spot.
  const Vector3 here = PlayerTransform().position();
  EXPECT_TRUE(WalkTo(here + Vector3(0.0f, 0.0f, 3.0f), 10.0f, 0.4f)) << "the keeper walks where it is steered";
}

TEST_F(TravelPlayTest, AKillRightAfterBuyingAtTheGateKeepsTheZone) {
  testing_support::SaveBuilder save;
  // 9000 less the meadow's 8000 leaves the 1000 that must still be there after the relaunch.
  ASSERT_TRUE(LaunchZone(Savanna(save, 9000)));
  ASSERT_TRUE(StandOn("ZoneExit/UnlockRegion", 2.5f));
  ASSERT_TRUE(Hub()->Data().IsZoneUnlocked(1));
  ASSERT_EQ(Money(), 1000);

  ASSERT_TRUE(KillAndRelaunch());
  EXPECT_TRUE(Hub()->Data().IsZoneUnlocked(1)) << "the purchase was saved before the kill";
  EXPECT_EQ(Money(), 1000);
  // A gate whose zone is bought shows the drive at once, with no sale and no glide.
  EXPECT_EQ(Gate().CurrentState(), TravelGateState::Drivable);
  // Both flags gather over three seconds of steps, because a sale or a glide that appeared briefly
  // would be gone by a single check at the end.
  bool everSold = false;
  bool everFocused = false;
  for (int i = 0; i < 60 * 3; ++i) {
    Step();
    everSold = everSold || Shown("ZoneExit/UnlockRegion");
    everFocused = everFocused || GuideManager::Instance()->HasActiveFocusSession();
  }
  EXPECT_FALSE(everSold);
  EXPECT_FALSE(everFocused);
  EXPECT_TRUE(Shown("ZoneExit/NextRegion"));
}

// One save and what its gate should show. `nextBought` concerns the zone after `zone`; the last
// four flags are the expected visibility of Graphics, UnlockRegion, NextRegion and PreviousRegion,
// in that order.
struct ZoneGateCase {
  const char* what;
  int zone;
  int level;
  bool nextBought;
  TravelGateState state;
  bool graphics, sale, drive, back;
};

// A purchase outranks the level: the savanna at level 12 with the meadow bought is Drivable,
// though an unbought gate needs 20. The way back is independent of the state, so a Hidden gate in
// the meadow or on the coast still shows its graphics for it.
TEST_F(TravelPlayTest, GateStatesFollowTheLevelAndThePurchase) {
  const ZoneGateCase cases[] = {
      {"savanna below level 20: nothing", 0, 19, false, TravelGateState::Hidden, false, false, false, false},
      {"savanna at level 20: for sale", 0, 20, false, TravelGateState::Purchasable, true, true, false, false},
      {"savanna, meadow bought: drive", 0, 12, true, TravelGateState::Drivable, true, false, true, false},
      {"meadow below 40: the way back only", 1, 30, false, TravelGateState::Hidden, true, false, false, true},
      {"meadow at 40: coast for sale, way back", 1, 40, false, TravelGateState::Purchasable, true, true, false, true},
      {"coast: the way back only", 2, 45, false, TravelGateState::Hidden, true, false, false, true},
  };
  for (const ZoneGateCase& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::SaveBuilder save;
    save.InZone(0);
    if (c.zone > 0) save.UnlockZone(1).InZone(c.zone);
    // For a save in the savanna this buys zone 1, the one its gate leads to.
    if (c.nextBought) save.UnlockZone(c.zone + 1);
    save.Money(100).ProgressLevel(c.level).TutorialFinished();
    ASSERT_TRUE(LaunchZone(save));
    Step(2);
    GotoZoneRegion& gate = Gate();
    EXPECT_EQ(gate.CurrentState(), c.state);
    EXPECT_EQ(Shown("ZoneExit/Graphics"), c.graphics);
    EXPECT_EQ(Shown("ZoneExit/UnlockRegion"), c.sale);
    EXPECT_EQ(Shown("ZoneExit/NextRegion"), c.drive);
    EXPECT_EQ(Shown("ZoneExit/PreviousRegion"), c.back);
    if (c.sale) {
      // 100 is far short of any zone: standing there buys nothing.
      ASSERT_TRUE(StandOn("ZoneExit/UnlockRegion", 3.0f));
      EXPECT_EQ(Money(), 100);
      EXPECT_FALSE(Hub()->Data().IsZoneUnlocked(c.zone + 1));
      EXPECT_EQ(gate.CurrentState(), TravelGateState::Purchasable);
    }
    // The next case launches its own save, so nothing of this session may carry over.
    RestartEngine();
  }
}

TEST_F(TravelPlayTest, TheWayBackFromTheMeadowDrivesToTheSavanna) {
  testing_support::SaveBuilder save;
  save.InZone(0).UnlockZone(1).InZone(1).Money(100).ProgressLevel(25).TutorialFinished();
  ASSERT_TRUE(LaunchZone(save));
  // Level 25 is below the coast's 40, so the way back is the only region this gate offers. It is
  // walked onto like the forward drive and asks no price: the keeper has just 100.
  ASSERT_TRUE(WalkTo(PositionOf("ZoneExit/PreviousRegion"), 25.0f, 0.3f));
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return Gate().IsDriving(); }));
  ASSERT_TRUE(StepUntilZonePlayable(0, 60 * 15));
}

// Zone 0 as a player leaves it: two feeders, three lions and a cheetah, an hour idle.
testing_support::SaveBuilder& MeadowWithSavannaIdle(testing_support::SaveBuilder& save, int level, int money) {
  // The order of calls matters: the feeders and enclosures are added while the savanna is the zone
  // being built, and only then does the save move to the meadow. Money, level and the finished
  // tutorial follow that move, while IdleTime names its zone itself.
  save.InZone(0)
      .StaffRoom(StaffType::Feed, 1600, 2)
      .Enclosure(1100, 2)
      .Enclosure(1101, 1)
      .UnlockZone(1)
      .InZone(1)
      .Money(money)
      .ProgressLevel(level)
      .TutorialFinished()
      .IdleTime(0, 3600.0f);
  return save;
}

TEST_F(TravelPlayTest, InTheMeadowTheZoneListShowsTheSavannasIdleIncomeAndClaimingCreditsIt) {
  testing_support::SaveBuilder save;
  ASSERT_TRUE(LaunchZone(MeadowWithSavannaIdle(save, 25, 1000)));
  ASSERT_TRUE(Press("PlayScreen/ZoneWidget/Button")) << "the zone widget opens the list";
  ASSERT_NE(PopupSelectZone::Instance(), nullptr);
  const std::string row0 = "PopupSelectZone/Body/Rows/Zone0";
  const std::string row1 = "PopupSelectZone/Body/Rows/Zone1";
  const std::string row2 = "PopupSelectZone/Body/Rows/Zone2";

  // 0.01 x 3600 s x (1 + 0.3 x 2 staff) x (1 + 0.5 x 2 enclosures) x 10 = 1152.
  const int income = 1152;
  EXPECT_TRUE(Shown(row0 + "/Unlocked"));
  EXPECT_TRUE(Shown(row0 + "/Unlocked/Go"));
  EXPECT_FALSE(Shown(row0 + "/Unlocked/Pin"));
  EXPECT_EQ(TextOf(row0 + "/Unlocked/Claims/Income"), MoneyUtils::FormatMoney(income, 2));
  // The line above compares with the game's own formatter; this one pins the literal text, so a
  // change in the formatter shows up too.
  EXPECT_EQ(TextOf(row0 + "/Unlocked/Claims/Income"), "1.15K");
  EXPECT_EQ(TextOf(row0 + "/Progress"), "30.0% unlocked") << "3 of the savanna's 10 animals";
  ASSERT_NE(ButtonAt(row0 + "/Unlocked/Claims/Claim"), nullptr);
  EXPECT_TRUE(ButtonAt(row0 + "/Unlocked/Claims/Claim")->interactable());

  // The current zone: the pin, no way to go there, no income.
  EXPECT_TRUE(Shown(row1 + "/Unlocked/Pin"));
  EXPECT_FALSE(Shown(row1 + "/Unlocked/Go"));
  EXPECT_EQ(TextOf(row1 + "/Unlocked/Claims/Income"), "0");
  // With no income to collect, both claim buttons of the current zone must be off, not just empty
  // of effect.
  EXPECT_FALSE(ButtonAt(row1 + "/Unlocked/Claims/Claim")->interactable());
  EXPECT_FALSE(ButtonAt(row1 + "/Unlocked/Claims/ClaimExtra")->interactable());

  // The coast: locked, its price shown, no buy button before level 40.
  EXPECT_TRUE(Shown(row2 + "/Locked"));
  EXPECT_FALSE(Shown(row2 + "/Unlocked"));
  EXPECT_EQ(TextOf(row2 + "/Locked/Price"), "200K");
  EXPECT_FALSE(Shown(row2 + "/Locked/Buy"));

  ASSERT_TRUE(Press(row0 + "/Unlocked/Claims/Claim"));
  // Press has run a single step by now, so the money cannot have waited for the coins' flight.
  EXPECT_EQ(Money(), 1000 + income) << "credited at the claim, before any coin lands";
  EXPECT_EQ(GameplayManager::LoadData()->Money(), 1000 + income) << "and saved";
  EXPECT_EQ(TextOf(row0 + "/Unlocked/Claims/Income"), "0");
  EXPECT_FALSE(ButtonAt(row0 + "/Unlocked/Claims/Claim")->interactable());
  // The result is not checked, because whether the click reaches a disabled button is beside the
  // point; only the unchanged money counts.
  Press(row0 + "/Unlocked/Claims/Claim");
  EXPECT_EQ(Money(), 1000 + income) << "one claim";

  // Leaving while the coins fly loses nothing, and the clock stays reset.
  ASSERT_TRUE(KillAndRelaunch());
  EXPECT_EQ(Money(), 1000 + income);
  int again = -1;
  // False means there is nothing to collect. Asking after the relaunch shows that the reset of the
  // idle clock was stored together with the money; otherwise the hour would pay again.
  EXPECT_FALSE(Hub()->CalculateIdleIncome(0, again)) << "just collected";
}

TEST_F(TravelPlayTest, TheExtraClaimPaysHalfAsMuchAgain) {
  testing_support::SaveBuilder save;
  // Starting from no money makes the balance equal to the reward.
  ASSERT_TRUE(LaunchZone(MeadowWithSavannaIdle(save, 25, 0)));
  PopupSelectZone::Show();
  Step();
  // Adverts are off in tests: the reward comes at once.
  ASSERT_TRUE(Press("PopupSelectZone/Body/Rows/Zone0/Unlocked/Claims/ClaimExtra"));
  // 1152 and half of it, 576, make 1728. The first check ties the payout to the game's own
  // formula, the second to the number.
  EXPECT_EQ(Money(), ZoneNavigationItem::ExtraIncome(1152));
  EXPECT_EQ(Money(), 1728);

  // Go closes the list and loads that zone.
  ASSERT_TRUE(Press("PopupSelectZone/Body/Rows/Zone0/Unlocked/Go"));
  // The list must be gone after the one step of the press, before the other zone has loaded.
  EXPECT_EQ(PopupSelectZone::Instance(), nullptr);
  ASSERT_TRUE(StepUntilZonePlayable(0, 60 * 15));
}

TEST_F(TravelPlayTest, TheTravelPromptShowsTheLeastMoneyAndTravelsOnlyWhenAsked) {
  testing_support::SaveBuilder save;
  ASSERT_TRUE(LaunchZone(Savanna(save, 100, 5)));
  int travelled = 0;
  PopupGoToNextZonePrompt* prompt = PopupGoToNextZonePrompt::Show();
  ASSERT_NE(prompt, nullptr);
  // The prompt does not travel by itself: it is given the amount to show and an action to call,
  // and the counter tells how often that action ran.
  prompt->Initialize(2500, [&travelled] { ++travelled; });
  Step();
  // The amount is written out in full here, unlike the shortened "200K" style of the zone list.
  EXPECT_EQ(TextOf("PopupGoToNextZonePrompt/Body/Money/Amount"), "2500");
  ASSERT_TRUE(Press("PopupGoToNextZonePrompt/Body/Stay"));
  EXPECT_EQ(PopupGoToNextZonePrompt::Instance(), nullptr);
  EXPECT_EQ(travelled, 0) << "staying travels nowhere";

  prompt = PopupGoToNextZonePrompt::Show();
  ASSERT_NE(prompt, nullptr);
  prompt->Initialize(2500, [&travelled] { ++travelled; });
  Step();
  ASSERT_TRUE(Press("PopupGoToNextZonePrompt/Body/Travel"));
  EXPECT_EQ(travelled, 1);
  EXPECT_EQ(PopupGoToNextZonePrompt::Instance(), nullptr);

  // A prompt opened again starts with no action of the last one.
  prompt = PopupGoToNextZonePrompt::Show();
  ASSERT_NE(prompt, nullptr);
  Step();
  // Initialize was left out this time, so Travel has no action to run. A count of 2 would mean the
  // previous opening's action was still attached.
  ASSERT_TRUE(Press("PopupGoToNextZonePrompt/Body/Travel"));
  EXPECT_EQ(travelled, 1);
}

TEST_F(TravelPlayTest, TheListSellsTheCoastOnceTheLevelIsReachedAndAKillKeepsIt) {
  testing_support::SaveBuilder save;
  // One level short of the coast's 40, and with 250000 in hand, so the level alone holds the sale
  // back.
  ASSERT_TRUE(LaunchZone(MeadowWithSavannaIdle(save, 39, 250000)));
  PopupSelectZone::Show();
  Step();
  const std::string buy = "PopupSelectZone/Body/Rows/Zone2/Locked/Buy";
  EXPECT_FALSE(Shown(buy));
  // Changes the live data with the list open; the list is not shown again before the button is
  // checked.
  Hub()->Data().UpdateUnlockProgress(40);
  Step();
  EXPECT_TRUE(Shown(buy)) << "the row follows the level while the list is open";

  // Opening the list again re-initialises the rows without doubling a handler.
  PopupSelectZone::Show();
  Step();
  ASSERT_NE(ButtonAt(buy), nullptr);
  // With two listeners a single press would run the purchase handler twice.
  EXPECT_EQ(ButtonAt(buy)->onClick().ListenerCount(), 1u);

  ASSERT_TRUE(Press(buy));
  // 250000 less the coast's 200000.
  EXPECT_EQ(Money(), 50000);
  // A purchase from the list has its own event, separate from the gate's "unlock_zone_map".
  EXPECT_EQ(EventCount("unlock_zone_ui"), 1);
  EXPECT_TRUE(Hub()->Data().IsZoneUnlocked(2));
  EXPECT_TRUE(Shown("PopupSelectZone/Body/Rows/Zone2/Unlocked"));
  EXPECT_TRUE(Shown("PopupSelectZone/Body/Rows/Zone2/Unlocked/Go"));
  ASSERT_TRUE(KillAndRelaunch());
  EXPECT_TRUE(Hub()->Data().IsZoneUnlocked(2)) << "saved at the purchase";
  EXPECT_EQ(Money(), 50000);
}

// The dot has two reasons to show: the next zone has come up for sale, as at level 20, or it is
// bought and still unentered. At level 12 only the second can apply, so the last two cases differ
// by the visit alone.
TEST_F(TravelPlayTest, TheZoneWidgetsDotShowsAZoneBoughtButNotVisited) {
  struct DotCase {
    const char* what;
    int level;
    bool meadowBought;
    bool meadowVisited;
    bool shown;
  };
  const DotCase cases[] = {
      {"nothing new", 12, false, false, false},
      {"the meadow may be bought", 20, false, false, true},
      {"bought, never entered", 12, true, false, true},
      {"bought and entered", 12, true, true, false},
  };
  for (const DotCase& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::SaveBuilder save;
    // Entering the meadow first leaves it marked as visited; the InZone(0) that follows makes the
    // savanna the zone that is launched.
    if (c.meadowVisited) save.InZone(1);
    save.InZone(0).Money(100).ProgressLevel(c.level).TutorialFinished();
    if (c.meadowBought) save.UnlockZone(1);
    ASSERT_TRUE(LaunchZone(save));
    Step(2);
    auto* dot = FindAny("PlayScreen/ZoneWidget/Button/Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->GetComponent<AttentionDot>()->IsShown(), c.shown);
    RestartEngine();
  }
}

TEST_F(TravelPlayTest, TheZoneWidgetsButtonsLeaveLastFirstAndArriveFirstFirst) {
  testing_support::SaveBuilder save;
  ASSERT_TRUE(LaunchZone(Savanna(save, 100, 5)));
  auto* widget = FindAny("PlayScreen/ZoneWidget")->GetComponent<ZoneSelectContainer>();
  ASSERT_NE(widget, nullptr);
  // An entry's size is read from its root's x scale: 0 is closed, 1 fully open.
  const auto scale = [&](int i) { return widget->zoneButtonEntries[static_cast<size_t>(i)].RootTransform->transform().localScale().x; };
  EXPECT_EQ(scale(0), 0.0f) << "closed at start";
  widget->PlayOpenAnimation();
  // Sampled while the opening is still under way, when the stagger makes the first entry larger
  // than the third.
  Advance(0.2f + 0.1f);
  EXPECT_GT(scale(0), scale(2)) << "the first arrives first";
  Advance(1.0f);
  // The third entry arrives after the first, so it is the one to check for a finished opening.
  // After closing the first is checked instead, as it leaves last.
  EXPECT_FLOAT_EQ(scale(2), 1.0f);
  EXPECT_TRUE(widget->youAreHereTransform->gameObject().activeSelf());
  widget->PlayCloseAnimation();
  Advance(0.1f);
  EXPECT_LT(scale(2), scale(0)) << "the last leaves first";
  Advance(1.0f);
  EXPECT_FLOAT_EQ(scale(0), 0.0f);
}

TEST_F(TravelPlayTest, TheMapShowsTheZoneFromAboveWithAMarkerOverEverySite) {
  testing_support::SaveBuilder save;
  // Only the lions' enclosure, 1100, is in the save, which gives the map one open and one locked
  // enclosure to tell apart.
  save.InZone(0).Money(100).ProgressLevel(3).TutorialFinished().Enclosure(1100, 1);
  ASSERT_TRUE(LaunchZone(save));
  auto* lion = Find("LionEnclosure/MapMarker")->GetComponent<MapMarkerEntity>();
  auto* cheetah = Find("CheetahEnclosure/MapMarker")->GetComponent<MapMarkerEntity>();
  auto* checkout = Find("Checkout/MapMarker")->GetComponent<MapMarkerEntity>();
  ASSERT_TRUE(lion != nullptr && cheetah != nullptr && checkout != nullptr);
  EXPECT_FALSE(lion->IsVisible()) << "markers show on the map only";
  size_t sites = 0;
  for (const Site* site : platform::FindObjectsOfType<Site>(true)) sites += site->MapMarker() != nullptr ? 1 : 0;
  EXPECT_EQ(sites, platform::FindObjectsOfType<Site>(true).size()) << "every site has a marker";
  ASSERT_NE(Find("Player/MapMarker"), nullptr) << "the keeper has one too";
  // The one extra marker is the keeper's, which belongs to no site.
  EXPECT_EQ(Hub()->MapMarkerEntityCount(), sites + 1) << "and every marker joined the hub";

  ASSERT_TRUE(Press("PlayScreen/MapButton"));
  ASSERT_NE(PopupMap::Instance(), nullptr);
  EXPECT_TRUE(Hub()->IsPopupShowing);
  auto* camera = Find("MapCamera")->GetComponent<MapCameraController>();
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->IsActive());
  Step(2);
  auto* brain = platform::Camera::main()->gameObject().GetComponent<platform::CameraBrain>();
  ASSERT_NE(brain->ActiveVirtualCamera(), nullptr);
  EXPECT_EQ(brain->ActiveVirtualCamera()->gameObject().Name(), "MapView") << "the map camera is live at once";
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_TRUE(lion->IsVisible());
  EXPECT_TRUE(checkout->IsVisible());
  // The play screen is hidden through its canvas group instead of being switched off, so both its
  // alpha and its blocking of clicks must change, and both must be restored on closing.
  auto* hud = PlayScreen::Instance()->gameObject().GetComponent<platform::ui::CanvasGroup>();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->alpha(), 0.0f) << "the play screen's buttons do not cover the map";
  EXPECT_FALSE(hud->blocksRaycasts());
  EXPECT_EQ(TextOf("LionEnclosure/MapMarker/Canvas/Label"), "LION") << "an enclosure names itself, in capitals";
  EXPECT_TRUE(Shown("LionEnclosure/MapMarker/Canvas/Label"));
  EXPECT_EQ(TextOf("Checkout/MapMarker/Canvas/Label"), "CHECKOUT");
  EXPECT_TRUE(Shown("Player/MapMarker/Canvas/Open")) << "where the keeper is";
  EXPECT_EQ(TextOf("Player/MapMarker/Canvas/Label"), "YOU");
  EXPECT_TRUE(Shown("LionEnclosure/MapMarker/Canvas/Open")) << "the lions' enclosure is open";
  EXPECT_TRUE(Shown("CheetahEnclosure/MapMarker/Canvas/Locked")) << "the cheetahs' is not yet";
  EXPECT_FALSE(Shown("CheetahEnclosure/MapMarker/Canvas/Open"));

  // Scrolling moves the camera across its bounds, keeping its height.
  auto* scroll = FindAny("PopupMap/View")->GetComponent<platform::ui::ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  // Read before the first scroll, to show that moving across the map leaves the height alone.
  const float height = camera->mapCameraTransform->position().y;
  scroll->SetNormalizedPosition({1.0f, 0.0f});
  Step();
  // The bounds hold a minimum in x and a maximum in y. A scroll of (1, 0) therefore means the far
  // end of xBounds and the near end of yBounds, and yBounds limits the camera's z, not its height.
  EXPECT_NEAR(camera->mapCameraTransform->position().x, camera->xBounds.y, 0.01f);
  EXPECT_NEAR(camera->mapCameraTransform->position().z, camera->yBounds.x, 0.01f);
  EXPECT_FLOAT_EQ(camera->mapCameraTransform->position().y, height);
  scroll->SetNormalizedPosition({0.25f, 1.0f});
  Step();
  // A part scroll is interpolated between the ends: with bounds of -20 and 20, 0.25 would put the
  // camera at -10.
  EXPECT_NEAR(camera->mapCameraTransform->position().x,
              camera->xBounds.x + 0.25f * (camera->xBounds.y - camera->xBounds.x), 0.01f);
  EXPECT_NEAR(camera->mapCameraTransform->position().z, camera->yBounds.y, 0.01f);

  ASSERT_TRUE(Press("PopupMap/Top/Close"));
  EXPECT_EQ(PopupMap::Instance(), nullptr);
  EXPECT_FALSE(camera->IsActive());
  EXPECT_FALSE(lion->IsVisible());
  EXPECT_EQ(hud->alpha(), 1.0f) << "and come back with the zone";
  EXPECT_TRUE(hud->blocksRaycasts());
  // The camera brain gets two steps to choose its camera again, as it did after the map opened.
  Step(2);
  EXPECT_NE(brain->ActiveVirtualCamera()->gameObject().Name(), "MapView");
}

}  // namespace
