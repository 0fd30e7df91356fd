// The advert layer played through the real session into the savanna, with
// the desktop stand-in network filling after 1 s.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/AdPanels.h"
#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "platform/core/Time.h"
#include "platform/input/Joystick.h"
#include "platform/input/PointerHandler.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Analytics.h"
#include "platform/services/Connectivity.h"
#include "platform/services/DesktopAdNetwork.h"
#include "platform/services/FileAnalytics.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/AppOpenAdManager.h"
#include "support/ZoneFixture.h"
#include "ui/GUIManager.h"
#include "ui/PopupInterNotif.h"
#include "ui/UIPanel.h"

namespace {

// Counts the no-internet notices and passes them on to the real panels.
class AdvertPlayTestPanels : public IAdPanels {
 public:
  // One instance lives for the whole test run, so its count carries over from test to test unless
  // it is reset.
  static AdvertPlayTestPanels& Get() {
    static AdvertPlayTestPanels panels;
    return panels;
  }
  // Static, because the finder handed to Install is a plain function; it returns the counter even
  // when no real panels exist.
  static IAdPanels* Find() { return &Get(); }
  void ShowNoInternet() override {
    // Counted before the real panels are looked up, so a notice asked for while there are none
    // still counts.
    ++noInternet;
    if (IAdPanels* real = AdPanels::Find()) real->ShowNoInternet();
  }
  bool ShowInterNotif(std::function<void()> onClose, int delay) override {
    IAdPanels* real = AdPanels::Find();
    // With no real panels the answer is false and onClose is dropped without being called.
    return real != nullptr && real->ShowInterNotif(std::move(onClose), delay);
  }
  int noInternet = 0;
};

// Counts the end-of-advert events.
class AdvertPlayTestListener : public platform::Component {
 public:
  void OnFinish() { ++finishes; }
  int finishes = 0;
};

// Each test calls UseStandIn before LaunchZone, since the app-open advert already plays during the
// launch and the backend must be in place by then.
class AdvertPlayTest : public testing_support::ZoneFixture {
 protected:
  AdvertPlayTest() {
    // Clears the count an earlier test left in the shared instance.
    AdvertPlayTestPanels::Get() = {};
    IAdPanels::Install(&AdvertPlayTestPanels::Find);
  }
  // Puts the real finder back, so tests of other fixtures in the same process do not go through
  // the counter.
  ~AdvertPlayTest() override { IAdPanels::Install(&AdPanels::Find); }

  // Adverts on, the stand-in answering after 1 s; the analytics file in the data folder.
  void UseStandIn(bool reachable = true, float fillRate = 1.0f, const std::string& remote = {}) {
    GameManager::SetEnableAds(true);
    platform::AdStandInSettings settings;
    settings.latencySeconds = 1.0f;
    settings.fillRate = fillRate;
    settings.advertSeconds = 2.0f;
    settings.autoCloseSeconds = 1.0f;
    auto owned = std::make_unique<platform::DesktopAdNetwork>(*engine, settings);
    // The raw pointer is taken before the move empties `owned`; from then on the module owns the
    // network and this is only a view of it.
    network = owned.get();
    engine->GetModule<platform::AdNetwork>().SetBackend(std::move(owned));
    engine->GetModule<platform::Connectivity>().SetReachable(reachable);
    engine->GetModule<platform::Analytics>().SetBackend(std::make_unique<platform::FileAnalytics>(data.path()));
    if (!remote.empty()) {
      const std::string path = data.path() + "/remote.json";
      // The temporary stream closes at the end of the statement, so the JSON is complete on disk
      // before its path is handed over.
      std::ofstream(path) << remote;
      engine->GetModule<platform::RemoteConfig>().SetSources({path, "", 1.0f});
    }
  }
  // Reads the file afresh on each call. A file that cannot be opened gives an empty string, so a
  // search in it finds nothing and the expectation fails.
  std::string AnalyticsFile() const {
    std::ifstream in(data.path() + "/" + platform::FileAnalytics::FileName);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  PopupInterNotif* ShowingNotif() const {
    PopupInterNotif* notif = PopupInterNotif::Instance();
    // The popup object can exist while hidden, so an instance alone does not count as showing.
    return notif != nullptr && notif->gameObject().activeInHierarchy() ? notif : nullptr;
  }
  // Game seconds until the countdown shows, from now; negative when it did not within `maxSeconds`.
  float SecondsUntilNotif(float maxSeconds) {
    const float start = platform::Time::time();
    // The limit is in steps, 60 to the second: 45 s allows 2700 steps. The result is read from the
    // game clock instead.
    if (!StepUntil(static_cast<int>(maxSeconds * 60.0f), [&] { return ShowingNotif() != nullptr; })) return -1.0f;
    return platform::Time::time() - start;
  }

  platform::DesktopAdNetwork* network = nullptr;
};

TEST_F(AdvertPlayTest, TheAppOpenAdvertHoldsTheLoadingScreenThenAnInterstitialComesFortySecondsIn) {
  UseStandIn();
  ASSERT_TRUE(LaunchZone(0));
  EXPECT_TRUE(AppOpenAdManager::showedFirstOpenAd) << "the app-open advert played over the loading screen";
  // The logo (3.6 s) and a 10 s hold would end past 13.7 s; the advert ended it earlier.
  EXPECT_LT(platform::Time::unscaledTime(), 12.0f);
  EXPECT_FALSE(network->IsShowingFullscreen());

  GameplayManager* hub = Hub();
  AdvertPlayTestListener& listener = platform::GameObject::Create("Listener").AddComponent<AdvertPlayTestListener>();
  AdManager::DirectInstance()->FinishFullscreenAdsEvent().AddListener(listener, &AdvertPlayTestListener::OnFinish);
  // The release of the stick checked further down depends on this listener being registered.
  ASSERT_TRUE(AdManager::DirectInstance()->FinishFullscreenAdsEvent().HasListener(*hub, &GameplayManager::ReleaseJoystick));

  const float waited = SecondsUntilNotif(45.0f);
  ASSERT_GT(waited, 0.0f) << "no countdown";
  EXPECT_NEAR(waited, 40.0f, 0.7f) << "one full interval after the zone started";
  ASSERT_NE(ShowingNotif()->timer.Get(), nullptr);
  EXPECT_EQ(ShowingNotif()->timer->text(), "Ads in 2s");
  EXPECT_FALSE(hub->IsPopupShowing) << "the countdown is not a popup";

  const float countdownAt = platform::Time::time();
  ASSERT_TRUE(StepUntil(60 * 4, [&] { return network->IsShowingFullscreen(); }));
  EXPECT_NEAR(platform::Time::time() - countdownAt, 3.0f, 0.1f) << "2, 1, 0, then the advert";
  EXPECT_TRUE(AdManager::IsWatchingFullscreenAds());

  // The game stands still under the advert, with a finger still on the stick.
  platform::Joystick* stick = hub->simpleJoystick.Get();
  ASSERT_NE(stick, nullptr);
  platform::PointerEvent press;
  press.position = press.pressPosition = {270.0f, 700.0f};
  // Pressed straight on the component once the advert is up, so the stick is held when the advert
  // ends.
  stick->OnPointerDown(press);
  ASSERT_TRUE(stick->IsHeld());
  const float frozenAt = platform::Time::time();
  Step(60);
  // Exact equality is meant: 60 steps must not move the game clock at all.
  EXPECT_EQ(platform::Time::time(), frozenAt);

  // The limit counts steps, so the wait can run out even though game time stands still.
  ASSERT_TRUE(StepUntil(60 * 6, [&] { return !AdManager::IsWatchingFullscreenAds(); }));
  EXPECT_EQ(listener.finishes, 1);
  EXPECT_FALSE(stick->IsHeld()) << "released when the advert ended";
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  Step(2);
  EXPECT_GT(platform::Time::time(), frozenAt);
  const std::string lines = AnalyticsFile();
  EXPECT_NE(lines.find(R"("event":"ad_impression_zandor")"), std::string::npos) << lines;
  EXPECT_NE(lines.find(R"("ad_format":"interstitial")"), std::string::npos) << lines;
}

TEST_F(AdvertPlayTest, ARewardedOfferGrantsOnlyWhenTheAdvertCompletes) {
  UseStandIn();
  ASSERT_TRUE(LaunchZone(0));
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return AdManager::DirectInstance()->IsRewardAdReady(); }));
  int rewards = 0;
  ASSERT_TRUE(AdManager::ShowRewardedAds(AdPlacement::UseBuff, *Hub(), [&] { ++rewards; }));
  // 60 steps are one second of an advert set to last 2 s, so it is still playing at the next
  // check.
  Step(60);
  EXPECT_EQ(rewards, 0) << "not while it plays";
  ASSERT_TRUE(StepUntil(60 * 6, [&] { return !AdManager::IsWatchingFullscreenAds(); }));
  EXPECT_EQ(rewards, 1);
  EXPECT_NE(AnalyticsFile().find(R"("ad_format":"video_reward")"), std::string::npos);
}

TEST_F(AdvertPlayTest, WithNoFillAndNoNetworkTheNoticeShowsAndNothingIsGranted) {
  UseStandIn(false, 0.0f);
  ASSERT_TRUE(LaunchZone(0));
  int rewards = 0;
  EXPECT_FALSE(AdManager::ShowRewardedAds(AdPlacement::UseBuff, *Hub(), [&] { ++rewards; }));
  // Time for a late grant or a second notice to turn up before the counts are read.
  Stand(2.0f);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(AdvertPlayTestPanels::Get().noInternet, 1);
}

TEST_F(AdvertPlayTest, RemoteAdsOffGrantsAtOnceAndShowsNoInterstitial) {
  // The remote value has to win over the SetEnableAds(true) that UseStandIn has just made.
  UseStandIn(true, 1.0f, R"({"AdsEnabled": false})");
  ASSERT_TRUE(LaunchZone(0));
  EXPECT_FALSE(GameManager::EnableAds());
  EXPECT_FALSE(AppOpenAdManager::showedFirstOpenAd);
  int rewards = 0;
  // False means that no advert was started, not that the reward was refused: here the callback has
  // already run, unlike in the no-fill case.
  EXPECT_FALSE(AdManager::ShowRewardedAds(AdPlacement::UseBuff, *Hub(), [&] { ++rewards; }));
  EXPECT_EQ(rewards, 1) << "granted at once";
  // Below zero is the helper's -1 for a countdown that never came.
  EXPECT_LT(SecondsUntilNotif(45.0f), 0.0f) << "no interstitial";
  EXPECT_FALSE(network->IsShowingFullscreen());
}

TEST_F(AdvertPlayTest, ARemoteIntervalOf25Point5MovesTheFirstInterstitial) {
  UseStandIn(true, 1.0f, R"({"InterAdsShowInterval": 25.5})");
  ASSERT_TRUE(LaunchZone(0));
  const float waited = SecondsUntilNotif(45.0f);
  // Accepts 24.8 to 26.2 s, so both the 40 s default and the -1 of a timeout fail.
  EXPECT_NEAR(waited, 25.5f, 0.7f);
}

TEST_F(AdvertPlayTest, AnOpenPopupHoldsTheInterstitialUntilItCloses) {
  UseStandIn(true, 1.0f, R"({"InterAdsShowInterval": 25.5})");
  ASSERT_TRUE(LaunchZone(0));
  GUIManager* gui = GUIManager::DirectInstance();
  ASSERT_NE(gui, nullptr);
  UIPanel* popup = gui->NewPanel(UiPanelType::PopupWarning);
  ASSERT_NE(popup, nullptr);
  popup->OnAppear();
  // The interval of 25.5 s runs out well inside these 35 s, so the advert is overdue when the
  // popup closes.
  EXPECT_LT(SecondsUntilNotif(35.0f), 0.0f) << "held while the popup is open";
  popup->Close();
  const float waited = SecondsUntilNotif(5.0f);
  // Needed beside the upper limit, which a timeout's -1 would pass.
  EXPECT_GE(waited, 0.0f);
  EXPECT_LE(waited, 3.1f) << "looked at again every 3 s";
}

}  // namespace
