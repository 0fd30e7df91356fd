// The play screen and each popup over the savanna, drawn offscreen through
// the real renderer; the pictures land in the build folder as
// play_screen_<name>.png.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/GameplayManager.h"
#include "data/GameplayData.h"
#include "platform/core/GameObject.h"
#include "platform/data/DateTime.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiOverlay.h"
#include "support/OffscreenGl.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"
#include "ui/NotificationOverlay.h"
#include "ui/PopupGift.h"
#include "ui/PopupNoInternet.h"
#include "ui/PopupNotification.h"
#include "ui/PopupPlayerManage.h"
#include "ui/PopupRating.h"
#include "ui/PopupSetting.h"
#include "ui/PopupStaffManage.h"
#include "ui/RewardAnnouncementContainer.h"
#include "ui/UIPopupPanel.h"
#include "platform/ui/UiSystem.h"
#include "data/AgentTypes.h"

namespace {

// Each picture taken is kept in `last`, and the darkness measure reads only that. A test therefore
// has to take the picture before it measures, and a measure always speaks of the latest one.
class PlayScreenPicturesTest : public testing_support::ZoneFixture {
 protected:
  // Draws the frame as it stands; the game runs without a GPU between pictures.
  void Picture(const std::string& name) {
    testing_support::SessionPicture picture = testing_support::TakeSessionPicture(
        *engine, std::string(QUENBY_BINARY_DIR) + "/play_screen_" + name + ".png");
    if (!picture.glAvailable) GTEST_SKIP() << "no GL here: " << picture.error;
    ASSERT_TRUE(picture.drawn) << picture.error;
    EXPECT_TRUE(picture.saved) << picture.error;
    last = std::move(picture.image);
  }
  // The share of sampled pixels darker than the zone's sandy ground: a popup dims the screen.
  float DarkShare() const {
    // Samples every twelfth pixel both ways, so a 1200 by 600 picture gives 100 by 50 samples. A
    // pixel is dark when its channels sum to less than 1.2: a grey of 0.3 counts (0.9), one of 0.5
    // does not (1.5).
    int dark = 0;
    int all = 0;
    for (int y = 0; y < last.height; y += 12) {
      for (int x = 0; x < last.width; x += 12) {
        const platform::Color c = last.At(x, y);
        dark += (c.r + c.g + c.b) < 1.2f ? 1 : 0;
        ++all;
      }
    }
    return all > 0 ? float(dark) / float(all) : 0.0f;
  }
  platform::Image last;
};

TEST_F(PlayScreenPicturesTest, ThePlayScreenAndEachPopupOverTheSavanna) {
  testing_support::SaveBuilder save;
  // A logout 3750 seconds ago, a little over an hour, brings up the offline income popup that is
  // pictured and claimed first.
  save.InZone(0).Money(2450).ProgressLevel(14).TutorialFinished().LoggedOutAt(
      platform::DateTime::Now().AddSeconds(-3750.0));
  save.StaffRoom(StaffType::Feed, 1600, 1);
  ASSERT_TRUE(LaunchZone(save));
  Advance(3.5f);
  Picture("offline_income");
  // Measured while the popup is up, as the yardstick for the same zone without it.
  const float dimmed = DarkShare();
  ASSERT_TRUE(engine->GetModule<platform::ui::UiSystem>().TryClick("PopupOfflineIncome/Body/Claim"));
  Advance(3.0f);
  Picture("savanna");
  EXPECT_LT(DarkShare(), dimmed) << "no popup dims the zone now";

  // Opens a panel, lets it settle, pictures it and closes it again, so that the next shot does not
  // show two. The openers cast to UIPanel because each Show returns its own type.
  const auto shot = [&](const char* name, auto open) {
    UIPanel* panel = open();
    ASSERT_NE(panel, nullptr) << name;
    Advance(0.6f);
    Picture(name);
    EXPECT_GT(DarkShare(), 0.2f) << name << " dims what is behind it";
    if (auto* popup = dynamic_cast<UIPopupPanel*>(panel)) popup->Close();
    Advance(0.4f);
  };
  shot("settings", [] { return static_cast<UIPanel*>(PopupSetting::Show()); });
  shot("keeper", [] { return static_cast<UIPanel*>(PopupPlayerManage::Show()); });
  shot("staff", [] { return static_cast<UIPanel*>(PopupStaffManage::Show(0)); });
  shot("rating", [] { return static_cast<UIPanel*>(PopupRating::Show()); });
  shot("gift", [] { return static_cast<UIPanel*>(PopupGift::Show(true)); });

  PopupNotification::Show("Thank you for your feedback!", 3.0f);
  Advance(0.4f);
  Picture("notice");
  // With the 0.4 before the picture this makes 3.4 seconds, longer than the 3 the notice was
  // given.
  Advance(3.0f);
  PopupNoInternet::Show();
  Advance(0.4f);
  Picture("no_internet");
  Advance(3.0f);

  // Coins streaming into the counter.
  RewardAnnouncementContainer* rewards = NotificationOverlay::Instance()->RewardContainer();
  ASSERT_NE(rewards, nullptr);
  // Read before the coins start. The check at the end is exact, so any other income in the
  // meantime would fail it.
  const int before = Hub()->Data().Money();
  rewards->SpawnMoney2(900, std::nullopt, {});
  // Short enough to catch the coins in flight; the longer wait after the picture lets them arrive.
  Advance(0.45f);
  Picture("coins");
  Advance(1.5f);
  EXPECT_EQ(Hub()->Data().Money(), before + 900) << "the coins carried all of it";
}

TEST_F(PlayScreenPicturesTest, TheKeeperStandsInFrontOfTheBadgeUnderIt) {
  testing_support::SaveBuilder save;
  save.InZone(0).Money(0).ProgressLevel(5).TutorialFinished();
  ASSERT_TRUE(LaunchZone(save));
  platform::GameObject* region = Find("OpenPlayerPopup/Content/Action");
  ASSERT_NE(region, nullptr);
  ASSERT_TRUE(WalkTo(region->transform().position(), 20.0f, 0.15f));
  Stand(0.3f);
  // Standing on the badge can open its popup, which would cover the keeper, so it is closed and
  // given half a second to go.
  if (PopupPlayerManage* open = PopupPlayerManage::Instance()) open->Close();
  Advance(0.5f);
  // Nothing here checks the pixels: whether the keeper is in front has to be judged by looking at
  // the saved picture.
  Picture("keeper_on_badge");
}

}  // namespace
