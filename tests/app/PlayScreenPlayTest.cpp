// The play screen and its popups through the real session, from built saves:
// the offline income, the gift, the keeper's upgrades from their floor region
// and the settings.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "data/AgentStateData.h"
#include "data/GameplayData.h"
#include "data/UpgradeState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/DateTime.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"
#include "ui/FlyingObjectSwarmSpawner.h"
#include "ui/GUIManager.h"
#include "ui/UIPanel.h"
#include "ui/GiftIcon.h"
#include "ui/NotificationOverlay.h"
#include "ui/PlayScreen.h"
#include "ui/PopupGift.h"
#include "ui/PopupOfflineIncome.h"
#include "ui/PopupPlayerManage.h"
#include "ui/PopupSetting.h"
#include "ui/PopupRating.h"
#include "ui/JoystickTutorialPanel.h"
#include "platform/core/Transform.h"
#include "ui/NotificationIcon.h"
#include "ui/MoneyTween.h"
#include "ui/PopupStaffManage.h"
#include "data/AgentTypes.h"
#include "data/SiteStateData.h"
#include "util/SmallGuid.h"
#include "ui/RewardAnnouncementContainer.h"
#include "ui/VolumeSlider.h"
#include "ui/attention/AttentionDot.h"
#include "util/VLVibrate.h"

namespace {

// Plays the play screen end to end: a save is built first, the zone is launched from it, and
// buttons are then pressed by their UI path while frames are stepped. Money, upgrade levels and
// settings are checked in the live data, on the labels and in places again in a reloaded save, so
// that what is shown and what is credited are told apart. Popups are reached through their static
// Instance(), which is null while none is open. Advance counts game seconds, so the time scale
// decides how much real time a wait covers.
class PlayScreenPlayTest : public testing_support::ZoneFixture {
 protected:
  // The time scale is static and two tests change it, while a failed ASSERT leaves a test before
  // it can set the scale back. Resetting it here keeps the next test from running at 30 times or a
  // quarter of the normal speed.
  ~PlayScreenPlayTest() override { platform::Time::SetTimeScale(1.0f); }

  int Money() const { return Hub()->Data().Money(); }
  platform::ui::UiSystem& Ui() const { return engine->GetModule<platform::ui::UiSystem>(); }
  // Presses a button by its path through the UI's hit test, then steps a frame.
  bool Press(std::string_view path) {
    // The result says whether the hit test reached the button, not whether the button did
    // anything: a Buy that is too dear still returns true, while a claim that is not shown yet
    // returns false.
    const bool reached = Ui().TryClick(path);
    Step();
    return reached;
  }
  std::string TextAt(platform::GameObject* object) const {
    // A missing object, or one without a Text, gives a marker string, so a wrong path fails as a
    // readable mismatch instead of a null access.
    const auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
    return text != nullptr ? std::string(text->text()) : std::string("<no text>");
  }
  // A save with the tutorial done, as a returning player has it.
  testing_support::SaveBuilder& Returning(testing_support::SaveBuilder& save, int money, double absentSeconds) {
    // The builder is changed in place and handed back, so a caller can chain more onto it, as the
    // hire test does with its staff rooms. Subtracting the seconds from now puts the log-out in
    // the past.
    save.InZone(0).Money(money).ProgressLevel(5).TutorialFinished().LoggedOutAt(
        platform::DateTime::Now().AddSeconds(-absentSeconds));
    return save;
  }
};

TEST_F(PlayScreenPlayTest, TheOfflineIncomeIsCreditedInFullAtTheClaimAndOfferedOncePerRun) {
  testing_support::SaveBuilder save;
  ASSERT_TRUE(LaunchZone(Returning(save, 10000, 3750.0)));
  PlayScreen* screen = PlayScreen::Instance();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->moneyLabel->text(), "10K");

  PopupOfflineIncome* offline = PopupOfflineIncome::Instance();
  ASSERT_NE(offline, nullptr) << "an absence of 3750 s pays";
  // The share of the money grows from 5 % at 300 s to 20 % at 7200 s. An absence of 3750 s is
  // exactly halfway, (3750 - 300) / 6900 = 0.5, which makes 12.5 % of 10000, or 1250.
  EXPECT_EQ(offline->IncomeAmount(), 1250);
  EXPECT_EQ(offline->rewardAmountText->text(), "1.25K");
  EXPECT_TRUE(Hub()->IsPopupShowing);
  EXPECT_FALSE(Press("PopupOfflineIncome/Body/Claim")) << "the plain claim shows after 3 s";
  Advance(3.1f);
  ASSERT_TRUE(Press("PopupOfflineIncome/Body/Claim"));
  EXPECT_EQ(Money(), 11250) << "all of it at the claim";
  EXPECT_EQ(GameplayManager::LoadData()->Money(), 11250) << "and saved with it";
  // The results of these two presses are ignored on purpose: the buttons may or may not still be
  // reachable while the counter runs, and only the money matters. A second credit would show as
  // 12500 or more.
  Press("PopupOfflineIncome/Body/Claim");
  Press("PopupOfflineIncome/Body/ClaimExtra");
  EXPECT_EQ(Money(), 11250) << "a claim counts once";
  Advance(0.5f);
  EXPECT_NE(offline->rewardAmountText->text(), "1.25K") << "the counter runs down";
  Advance(2.5f);
  EXPECT_EQ(PopupOfflineIncome::Instance(), nullptr) << "closed once the counter is done";
  // The label is still read through the old pointer after Instance() has become null, so the test
  // relies on a closed popup staying in memory.
  EXPECT_EQ(offline->rewardAmountText->text(), "0");
  EXPECT_FALSE(Hub()->IsPopupShowing);
  EXPECT_EQ(screen->moneyLabel->text(), "11.25K");

  // Another zone start in the same run offers nothing.
  Hub()->LoadZoneScene(GameplayManager::GameplayScene::Carnivore);
  ASSERT_TRUE(StepUntilZonePlayable(0));
  Step(2);
  // The saved log-out time is no use for telling a first start from a later one here, so this
  // check holds the offer to one per run of the game.
  EXPECT_EQ(PopupOfflineIncome::Instance(), nullptr);
  EXPECT_EQ(Money(), 11250);
}

// The credit must be made and saved at the press, not when the counter ends. The relaunch comes
// 0.3 s into a counter that takes longer than 0.5 s, so a credit left to its end would leave 10000
// in the save.
TEST_F(PlayScreenPlayTest, QuittingWhileTheCounterRunsLosesNothing) {
  testing_support::SaveBuilder save;
  ASSERT_TRUE(LaunchZone(Returning(save, 10000, 3750.0)));
  Advance(3.1f);
  ASSERT_TRUE(Press("PopupOfflineIncome/Body/Claim"));
  Advance(0.3f);
  ASSERT_TRUE(Relaunch());
  EXPECT_EQ(Money(), 11250);
  EXPECT_EQ(PopupOfflineIncome::Instance(), nullptr) << "the absence was a moment";
}

// An absence of 10 s is below the 300 s from which offline income is paid, so no other popup
// stands in front of the gift or changes the money.
TEST_F(PlayScreenPlayTest, TheGiftCountsDownOpensClaimableAndIsCreditedOnce) {
  testing_support::SaveBuilder save;
  ASSERT_TRUE(LaunchZone(Returning(save, 1000, 10.0)));
  PlayScreen* screen = PlayScreen::Instance();
  ASSERT_NE(screen, nullptr);
  GiftIcon* icon = screen->giftIcon.Get();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->countdownLabel->text(), "10:00");
  EXPECT_EQ(PopupGift::Instance(), nullptr);

  // Advance counts game seconds, so at this scale the 600.5 s of countdown pass in about 20 s of
  // real time. The scale goes back to 1 before the popup is used, because its own animations are
  // timed below.
  platform::Time::SetTimeScale(30.0f);
  Advance(600.5f);
  platform::Time::SetTimeScale(1.0f);
  PopupGift* gift = PopupGift::Instance();
  ASSERT_NE(gift, nullptr) << "the end of the countdown opens the popup";
  Step();
  EXPECT_TRUE(gift->HasReward());
  EXPECT_TRUE(gift->claimLayer->activeSelf());
  // The expected amount is asked of the game before the claim instead of being written down. It
  // has to be above 0, or a claim that credits nothing would pass the checks below.
  const int amount = Hub()->Data().GetBaseGiftRewardAmount();
  ASSERT_GT(amount, 0);
  Advance(4.0f);  // the lid flies off, then the plain claim shows
  ASSERT_TRUE(Press("PopupGift/Body/ClaimLayer/Claim"));
  EXPECT_EQ(Money(), 1000 + amount) << "credited at the claim";
  EXPECT_EQ(GameplayManager::LoadData()->Money(), 1000 + amount) << "and saved";
  // Both claim buttons are tried, since each is a way to the same reward and a lock on only one of
  // them would let the other pay again.
  for (int i = 0; i < 3; ++i) {
    Press("PopupGift/Body/ClaimLayer/Claim");
    Press("PopupGift/Body/ClaimLayer/ClaimExtra");
  }
  EXPECT_EQ(Money(), 1000 + amount) << "once, however often it is pressed";

  // Coins fly to the counter a second after the badge.
  FlyingObjectSwarmSpawner* swarm = NotificationOverlay::Instance()->RewardContainer()->flyingObjectSwarmSpawner.Get();
  ASSERT_NE(swarm, nullptr);
  Advance(1.5f);
  // All eight coins are in the air at this moment. The money was credited at the claim already, so
  // their landing must not add to it, which the check after the popup has closed confirms.
  EXPECT_EQ(swarm->LiveObjectCount(), 8);
  Advance(5.0f);
  EXPECT_EQ(swarm->LiveObjectCount(), 0);
  EXPECT_EQ(PopupGift::Instance(), nullptr) << "closed when the coins are in";
  // The flag has to be cleared for the next gift, or the new countdown would end at a gift that
  // counts as claimed.
  EXPECT_FALSE(Hub()->Data().GiftClaimed);
  EXPECT_EQ(Money(), 1000 + amount);
  const int left = Hub()->Data().GiftCountdownTimer;
  // The countdown starts at 600 and less than 7 s have passed since the claim, so even a restart
  // at the claim itself leaves about 593. The bound of 590 leaves room for a few frames.
  EXPECT_GT(left, 590) << "a new countdown runs";
  std::array<char, 8> expected{};
  // The label is compared with the text for the seconds in the game data, written into the local
  // buffer, so an icon that ran on a timer of its own would be caught here.
  EXPECT_EQ(icon->countdownLabel->text(), GiftIcon::FormatCountdown(left, expected)) << "and the icon follows it";
}

TEST_F(PlayScreenPlayTest, TheKeepersPopupFromItsFloorRegionBuysHandCapacity) {
  testing_support::SaveBuilder save;
  ASSERT_TRUE(LaunchZone(Returning(save, 150, 5.0)));
  PlayScreen* screen = PlayScreen::Instance();
  ASSERT_NE(screen, nullptr);
  AttentionDot* upgradeDot =
      screen->playerUpgradeButton->gameObject().transform().Find("Dot")->gameObject().GetComponent<AttentionDot>();
  ASSERT_NE(upgradeDot, nullptr);
  // The dot follows the money with a delay, so each look at it in this test comes 1.2 s after the
  // last change.
  Advance(1.2f);
  EXPECT_TRUE(upgradeDot->IsShown()) << "150 affords the hands' 60";

  platform::GameObject* region = Find("OpenPlayerPopup/Content/Action");
  ASSERT_NE(region, nullptr);
  ASSERT_TRUE(region->activeInHierarchy()) << "open from level 2";
  ASSERT_TRUE(WalkTo(region->transform().position(), 20.0f));
  // The popup opens only after the keeper has stood in the region for a while, so up to 180
  // frames, three seconds, are allowed.
  ASSERT_TRUE(StepUntil(60 * 3, [] { return PopupPlayerManage::Instance() != nullptr; })) << "the hold opens it";

  const auto& hands = Hub()->Data().playerData->HandCapacityUpgradeState;
  ASSERT_EQ(hands->CurrentUpgradeLevel, 0);
  ASSERT_TRUE(Press("PopupPlayerManage/Body/Page/Hands/Normal/Buttons/Buy"));
  EXPECT_EQ(hands->CurrentUpgradeLevel, 1);
  EXPECT_EQ(Money(), 90);
  Step(2);
  // Level 1 raises the capacity from 5 to 7, and the label over the keeper's hands has to follow
  // the purchase while the popup is still open.
  EXPECT_EQ(TextAt(Find("Player/Hands/QuantityLabel/Back/Quantity")), "0/7");

  // Short of the speed's 150: the money box shakes and nothing is bought.
  const int shakes = screen->ShakeCount();
  const auto& speed = Hub()->Data().playerData->MovementSpeedUpgradeState;
  // The press itself succeeds although 90 is 60 short of the price: the button stays clickable,
  // and the refusal shows in the unchanged level and money and in one more shake.
  ASSERT_TRUE(Press("PopupPlayerManage/Body/Page/Speed/Normal/Buttons/Buy"));
  EXPECT_EQ(speed->CurrentUpgradeLevel, 0);
  EXPECT_EQ(Money(), 90);
  EXPECT_EQ(screen->ShakeCount(), shakes + 1);
  Advance(1.2f);
  EXPECT_FALSE(upgradeDot->IsShown()) << "nothing is affordable now";
  // This makes 290, which covers the speed's 150, so the dot has a reason to come back.
  Hub()->Data().AddMoney(200);
  Advance(1.2f);
  EXPECT_TRUE(upgradeDot->IsShown()) << "and back once it is";

  // Escape closes the popup on top.
  engine->GetModule<platform::Input>().SimulateKeyDown(platform::Key::Escape);
  // The key is held for one whole frame so that the game sees it go down, and is released
  // afterwards so that it does not count as held in later frames.
  Step();
  engine->GetModule<platform::Input>().SimulateKeyUp(platform::Key::Escape);
  Step();
  EXPECT_EQ(PopupPlayerManage::Instance(), nullptr);
  EXPECT_FALSE(Hub()->IsPopupShowing);
}

TEST_F(PlayScreenPlayTest, SettingsApplyAsTheyChangeAndSurviveARestart) {
  testing_support::SaveBuilder save;
  ASSERT_TRUE(LaunchZone(Returning(save, 100, 5.0)));
  ASSERT_TRUE(Press("PlayScreen/SettingButton"));
  PopupSetting* settings = PopupSetting::Instance();
  ASSERT_NE(settings, nullptr);
  VolumeSlider* music = settings->musicSlider.Get();
  ASSERT_NE(music, nullptr);
  // The slider must open at the stored volume. If it opened elsewhere, it would show the player a
  // setting that is not in force.
  EXPECT_FLOAT_EQ(music->Value(), GameManager::Instance()->Setting().MusicVolume);

  // A press in the middle of the bar sets half volume.
  auto& bar = platform::ui::RectTransform::Of(music->gameObject());
  // The bar's place on the screen comes from the layout, which has to be brought up to date after
  // the popup opens, or the centre could be computed from old positions.
  Ui().UpdateLayout();
  const platform::Vector2 centre = bar.ScreenCenter();
  auto& input = engine->GetModule<platform::Input>();
  input.SimulatePointerDown(5, centre);
  Step();
  input.SimulatePointerUp(5, centre);
  Step();
  EXPECT_NEAR(GameManager::Instance()->Setting().MusicVolume, 0.5f, 0.02f) << "stored as it moves";
  // The press lands only near 0.5, so the value actually stored is kept and compared exactly after
  // the restart.
  const float chosen = GameManager::Instance()->Setting().MusicVolume;

  // The toggle flips the current state, so the test has to start with haptics on for one press to
  // mean off.
  ASSERT_TRUE(VLVibrate::HapticEnabled());
  ASSERT_TRUE(Press("PopupSetting/Body/Haptic/Toggle"));
  EXPECT_FALSE(GameManager::Instance()->Setting().Haptic);
  EXPECT_FALSE(VLVibrate::HapticEnabled()) << "haptics stop at once";

  ASSERT_TRUE(Press("PopupSetting/Body/Close"));
  EXPECT_EQ(PopupSetting::Instance(), nullptr);
  ASSERT_TRUE(Relaunch());
  EXPECT_FLOAT_EQ(GameManager::Instance()->Setting().MusicVolume, chosen) << "saved when the popup closed";
  EXPECT_FALSE(GameManager::Instance()->Setting().Haptic);
  EXPECT_FALSE(VLVibrate::HapticEnabled()) << "a stored \"off\" holds from the start";
  // The haptic switch is static and outlives the engine, so it is turned on again for the tests
  // that follow in the same process.
  VLVibrate::SetHapticEnabled(true);
}

}  // namespace

namespace {

class ManagementRowsPlayTest : public PlayScreenPlayTest {};

TEST_F(ManagementRowsPlayTest, UpgradeRowsShowWhatTheLevelAndTheMoneyAllow) {
  testing_support::SaveBuilder save;
  ASSERT_TRUE(LaunchZone(Returning(save, 120, 5.0)));
  auto& hands = *Hub()->Data().playerData->HandCapacityUpgradeState;
  // Levels count from 0 and each has one entry in the config, so the last level is one less than
  // the number of entries. At least three are needed for level 0 to lie well below the top.
  const int last = Hub()->Config().Player.HandCapacityUpgradeConfig.EntryCount() - 1;
  ASSERT_GE(last, 2);
  struct Case {
    int level, money;
    bool buttons;
    const char* buyLook;  // the visual the buy button shows
    const char* state;
  };
  const Case cases[] = {
      {0, 120, true, "Can", "5 \u2192 7"},
      {0, 50, true, "Cannot", "5 \u2192 7"},
      {last, 100000, false, "", "(MAX)"},
  };
  const std::string row = "PopupPlayerManage/Body/Page/Hands/Normal";
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", money " + std::to_string(c.money));
    hands.CurrentUpgradeLevel = c.level;
    // The price is fixed at 100 so that the cases do not hang on the config: 120 affords it and 50
    // does not. The last level has no next step and gets 0.
    hands.NextUpgradePrice = c.level < last ? 100 : 0;
    // Money is set by adding the difference, which may be negative: the second case goes from 120
    // to 50 by adding -70. Level, price and money must all be in place before Show, because the
    // row is checked as it is first drawn.
    Hub()->Data().AddMoney(c.money - Money());
    ASSERT_NE(PopupPlayerManage::Show(), nullptr);
    Step();
    platform::GameObject* buttons = Ui().FindObject(row + "/Buttons");
    // FindObject gives null when the row shows no buttons, which is right at the last level only.
    EXPECT_EQ(buttons != nullptr, c.buttons);
    if (c.buttons) {
      EXPECT_NE(Ui().FindObject(row + "/Buttons/Buy/" + c.buyLook), nullptr) << "buy shows " << c.buyLook;
      EXPECT_EQ(TextAt(Ui().FindObject(row + "/Buttons/Buy/Price")), "100");
    }
    const std::string state = TextAt(Ui().FindObject(row + "/State"));
    // Only a part of the text is looked for, so the state line may hold more than the expected
    // piece.
    EXPECT_NE(state.find(c.state), std::string::npos) << state;
    // The popup is closed and a frame stepped so that the next case opens it anew with its own
    // level and money.
    PopupPlayerManage::Instance()->Close();
    Step();
  }
}

TEST_F(ManagementRowsPlayTest, AnUpgradeAtItsLastLevelTakesNoMoneyEvenFromAStaleRow) {
  testing_support::SaveBuilder save;
  ASSERT_TRUE(LaunchZone(Returning(save, 1000, 5.0)));
  auto& hands = *Hub()->Data().playerData->HandCapacityUpgradeState;
  ASSERT_NE(PopupPlayerManage::Show(), nullptr);
  Step();
  // The row was drawn for level 0; the level then reached the top elsewhere.
  hands.CurrentUpgradeLevel = Hub()->Config().Player.HandCapacityUpgradeConfig.EntryCount() - 1;
  // The level was changed behind the popup's back and no frame was stepped since, so the Buy
  // button is still there and the press reaches it. The purchase itself has to look at the level
  // again.
  ASSERT_TRUE(Press("PopupPlayerManage/Body/Page/Hands/Normal/Buttons/Buy"));
  EXPECT_EQ(Money(), 1000) << "the level is checked before any money goes";
}

TEST_F(ManagementRowsPlayTest, HireRowsCountAdvertsAndHireAtTheThird) {
  testing_support::SaveBuilder save;
  // The Feed room starts empty so that its first hire can be watched, and the CleanPoo room starts
  // with the three staff that fill it.
  Returning(save, 400, 5.0).ProgressLevel(14).StaffRoom(StaffType::Feed, 1600, 0).StaffRoom(StaffType::CleanPoo, 1601, 3);
  ASSERT_TRUE(LaunchZone(save));
  auto staff = Hub()->Data().LoadStaffSiteStateData(StaffType::Feed, {SmallGuid(1600), ""});
  ASSERT_NE(staff.state, nullptr);
  int notified = 0;
  const platform::rx::Disposable watch = staff.state->ObservableState().Subscribe([&] { ++notified; });
  // Subscribing may call the observer at once, so the count starts over here and holds only what
  // comes later.
  notified = 0;
  ASSERT_NE(PopupStaffManage::Show(0), nullptr);
  Step();
  const std::string row = "PopupStaffCarnivore/Body/Pages/Hire/Feed";
  EXPECT_EQ(TextAt(Ui().FindObject(row + "/Count")), "0 \u2192 1");
  for (const char* label : {"0/3", "1/3", "2/3"}) {
    // The label is read before each press, so the third press is made at 2/3. That one hires and
    // sets the counter back to 0/3, ready for the next three adverts.
    EXPECT_EQ(TextAt(Ui().FindObject(row + "/Ads/Watched")), label);
    ASSERT_TRUE(Press(row + "/Ads"));
  }
  EXPECT_EQ(staff.state->StaffCount, 1) << "the third advert hires";
  EXPECT_EQ(TextAt(Ui().FindObject(row + "/Ads/Watched")), "0/3");
  // The first two adverts must stay silent: a notice for each of them would make this 3.
  EXPECT_EQ(notified, 1) << "the staff room hears of the hire once";
  EXPECT_EQ(Money(), 400);

  // The second hire costs 420: short of it, the box shakes and nobody is hired.
  const int shakes = PlayScreen::Instance()->ShakeCount();
  // 400 is 20 short of the price, yet the button can still be pressed.
  ASSERT_TRUE(Press(row + "/Buy"));
  EXPECT_EQ(staff.state->StaffCount, 1);
  EXPECT_EQ(Money(), 400);
  EXPECT_EQ(PlayScreen::Instance()->ShakeCount(), shakes + 1);
  Hub()->Data().AddMoney(500);
  Advance(1.2f);  // the rows refresh a second after the money settles
  ASSERT_TRUE(Press(row + "/Buy"));
  EXPECT_EQ(staff.state->StaffCount, 2);
  EXPECT_EQ(Money(), 900 - 420);
  // The save is loaded afresh rather than read from the live state, which proves that the hire was
  // written without waiting for the popup to close.
  EXPECT_EQ(GameplayManager::LoadData()->LoadStaffSiteStateDataPure({SmallGuid(1600), ""})->StaffCount, 2)
      << "saved at once";

  // A full room shows MAX and sells nothing.
  const std::string full = "PopupStaffCarnivore/Body/Pages/Hire/CleanPoo";
  EXPECT_EQ(TextAt(Ui().FindObject(full + "/Count")), "3 (MAX)");
  EXPECT_EQ(Ui().FindObject(full + "/Buy"), nullptr);
  EXPECT_EQ(Ui().FindObject(full + "/Ads"), nullptr);
}

}  // namespace

namespace {

class RewardPopupsPlayTest : public PlayScreenPlayTest {};

TEST_F(RewardPopupsPlayTest, TheOfflineIncomeGrowsWithTheAbsenceUpToItsPeak) {
  struct Case {
    double absent;
    bool tutorialDone;
    int income;  // 0: no popup
  };
  // Money 10 000, between 300 s (5 %) and 7200 s (20 %).
  const Case cases[] = {{3750.0, true, 1250}, {299.0, true, 0}, {20000.0, true, 2000},
                        {-600.0, true, 0},    {3750.0, false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("absent " + std::to_string(c.absent) + " s" + (c.tutorialDone ? "" : ", tutorial running"));
    testing_support::SaveBuilder save;
    // The save is built by hand here, because Returning would mark the tutorial as finished in
    // every case.
    save.InZone(0).Money(10000).ProgressLevel(5).LoggedOutAt(platform::DateTime::Now().AddSeconds(-c.absent));
    if (c.tutorialDone) save.TutorialFinished();
    ASSERT_TRUE(LaunchZone(save));
    PopupOfflineIncome* offline = PopupOfflineIncome::Instance();
    EXPECT_EQ(offline != nullptr ? offline->IncomeAmount() : 0, c.income);
    // The offer comes once per run, so each case needs a fresh engine, or only the first one could
    // show a popup.
    RestartEngine();
  }
}

TEST_F(RewardPopupsPlayTest, TheRatingPromptComesOnceAndFiveStarsLeadToTheStore) {
  testing_support::SaveBuilder save;
  Returning(save, 100, 5.0);
  ASSERT_TRUE(LaunchZone(save));
  ASSERT_FALSE(GameManager::Instance()->data.User.RatingDone);
  Hub()->CheckPopupRating();
  // At a quarter of the speed, 0.5 s of game time is 2 s of real time, and the later 1.2 s at full
  // speed bring it to 3.2 s. Only 1.7 s of game time have passed by then, so a wait in game time
  // would not have opened the popup.
  platform::Time::SetTimeScale(0.25f);
  Advance(0.5f);  // two seconds of real time
  EXPECT_EQ(PopupRating::Instance(), nullptr) << "it waits 3 s of real time";
  platform::Time::SetTimeScale(1.0f);
  Advance(1.2f);
  PopupRating* rating = PopupRating::Instance();
  ASSERT_NE(rating, nullptr);
  EXPECT_TRUE(GameManager::Instance()->data.User.RatingDone) << "marked when it opens";
  ASSERT_EQ(rating->StarItems().size(), 5u);
  // The value counts from 0, so 4 means five stars and pressing Star2 means three: stars 0 to 2
  // are lit and star 3 is dark.
  EXPECT_EQ(rating->RatingValue(), 4) << "all five stars to begin with";
  ASSERT_TRUE(Press("PopupRating/Body/Rate/Stars/Star2"));
  EXPECT_EQ(rating->RatingValue(), 2);
  EXPECT_TRUE(rating->StarItems()[2].StarImageForeground->activeSelf());
  EXPECT_FALSE(rating->StarItems()[3].StarImageForeground->activeSelf());
  ASSERT_TRUE(Press("PopupRating/Body/Rate/RateButton"));
  EXPECT_TRUE(rating->OpenedStorePage().empty()) << "three stars are thanked, not sent to the store";
  EXPECT_NE(Ui().FindObject("PopupNotification/Card/Message"), nullptr) << "the thank-you notice";
  EXPECT_EQ(PopupRating::Instance(), nullptr);

  // Offered again (by hand), it starts full and five stars open the store page.
  ASSERT_NE(PopupRating::Show(), nullptr);
  Step();
  // The popup is read through the pointer from its first opening, so the test relies on Show
  // bringing back the same object with its stars reset.
  EXPECT_EQ(rating->RatingValue(), 4);
  ASSERT_TRUE(Press("PopupRating/Body/Rate/RateButton"));
  EXPECT_NE(rating->OpenedStorePage().find(GameManager::Instance()->gameSetting.packageName), std::string::npos);
  // Asking again has no effect because the mark is already set. The 3.5 s that follow outlast the
  // 3 s wait, so a prompt that was merely late would be caught.
  Hub()->CheckPopupRating();
  Advance(3.5f);
  EXPECT_EQ(PopupRating::Instance(), nullptr) << "once per device";
}

TEST_F(RewardPopupsPlayTest, TheRewardIconSlidesInWithItsOfferAndOutOnce) {
  testing_support::SaveBuilder save;
  ASSERT_TRUE(LaunchZone(Returning(save, 100, 5.0)));
  NotificationIcon* icon = PlayScreen::Instance()->NotificationIconOf();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(icon->IsHidden());
  EXPECT_FALSE(icon->graphicsRoot->activeSelf());
  int clicks = 0;
  icon->Show(900, true, [&] { ++clicks; });
  // The icon needs time to slide in before the hit test can reach it at its place.
  Advance(0.6f);
  EXPECT_FALSE(icon->adsIcon->activeSelf()) << "a free offer has no advert mark";
  EXPECT_EQ(icon->amountLabel->text(), "900");
  ASSERT_TRUE(Press("PlayScreen/NotificationIcon/Graphics"));
  EXPECT_EQ(clicks, 1);
  icon->Show(1500, false, [&] { ++clicks; });
  EXPECT_TRUE(icon->adsIcon->activeSelf());
  // Hiding twice must do no harm. The click handler is then called directly, as a late press would
  // do, and finds no action left to run.
  icon->Hide(false);
  icon->Hide(false);
  icon->OnNotificationButtonClicked();
  EXPECT_EQ(clicks, 1) << "the action is forgotten once hidden";
  Advance(0.5f);
  EXPECT_FALSE(icon->graphicsRoot->activeSelf());
}

TEST_F(RewardPopupsPlayTest, AMoneyCounterWithATweenFollowsTheGamesMoney) {
  testing_support::SaveBuilder save;
  ASSERT_TRUE(LaunchZone(Returning(save, 1000, 5.0)));
  platform::GameObject& object = platform::GameObject::Create("Counter");
  auto& label = object.AddComponent<platform::ui::Text>();
  // The object stays inactive until the label is assigned, so that the counter does not start
  // without the text it writes to.
  object.SetActive(false);
  auto& counter = object.AddComponent<MoneyTween>();
  counter.moneyText = label;
  object.SetActive(true);
  EXPECT_EQ(counter.ShownMoney(), 1000) << "the game's money from the start";
  Hub()->Data().AddMoney(1000);
  // The count takes more than 0.1 s and at most 0.3 s, so the first look falls in the middle and
  // the second after the end.
  Advance(0.1f);
  EXPECT_GT(counter.ShownMoney(), 1000);
  EXPECT_LT(counter.ShownMoney(), 2000) << "counting up";
  Advance(0.2f);
  EXPECT_EQ(counter.ShownMoney(), 2000);
  EXPECT_EQ(label.text(), "2K");
}

}  // namespace

namespace {

TEST_F(PlayScreenPlayTest, ANewGameShowsTheSteeringHintUntilTheFirstPress) {
  ASSERT_TRUE(LaunchZone(0));
  PlayScreen* screen = PlayScreen::Instance();
  ASSERT_NE(screen, nullptr);
  platform::Transform* place = screen->joystickTutorialPlaceholder.Get();
  ASSERT_NE(place, nullptr);
  ASSERT_EQ(place->childCount(), 1) << "the hint is up";
  auto* hint = place->GetChild(0).gameObject().GetComponent<JoystickTutorialPanel>();
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(Hub()->Data().HandTutorialShowed);
  auto& input = engine->GetModule<platform::Input>();
  input.SimulatePointerDown(3, {270.0f, 300.0f});
  Step();
  EXPECT_TRUE(hint->IsDismissing());
  // The mark is set with the first press and not at the end of the fade, so quitting during the
  // fade does not bring the hint back.
  EXPECT_TRUE(Hub()->Data().HandTutorialShowed);
  input.SimulatePointerUp(3, {270.0f, 300.0f});
  Step();
  input.SimulatePointerDown(3, {270.0f, 300.0f});  // a second press while it fades
  Step();
  input.SimulatePointerUp(3, {270.0f, 300.0f});
  Advance(0.6f);
  // The second press neither kept the hint alive nor put up another one.
  EXPECT_EQ(place->childCount(), 0) << "faded out and gone";
  ASSERT_TRUE(Relaunch());
  EXPECT_EQ(PlayScreen::Instance()->joystickTutorialPlaceholder->childCount(), 0) << "shown once per game";
}

}  // namespace

namespace {

TEST_F(PlayScreenPlayTest, TheShippedWarningPopupGrowsItsBodyNotTheDimBehindIt) {
  ASSERT_TRUE(LaunchZone(0));
  GUIManager* gui = GUIManager::DirectInstance();
  ASSERT_NE(gui, nullptr);
  UIPanel* warning = gui->NewPanel(UiPanelType::PopupWarning);
  ASSERT_NE(warning, nullptr);
  warning->OnAppear();
  // Of the 0.4 s waited in all, 0.1 s falls within the growth. The root holds the dim and must
  // stay at full scale even then, as shrinking it would bare the edges of the screen.
  Advance(0.1f);
  platform::Transform* body = warning->transform().Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(warning->transform().localScale().x, 1.0f) << "the dim covers the screen throughout";
  EXPECT_LT(body->localScale().x, 1.0f) << "the body is still growing";
  Advance(0.3f);
  EXPECT_NEAR(body->localScale().x, 1.0f, 1e-3f);
  EXPECT_EQ(gui->OpenPopupCount(), 1);
  warning->Close();
  // Close takes the popup off the count at once, without a frame in between.
  EXPECT_EQ(gui->OpenPopupCount(), 0);
}

}  // namespace
