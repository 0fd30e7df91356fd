// The advert layer over the desktop stand-in network, without a zone: the
// rewarded and interstitial flows, retries, the regular loop and the game
// clock under a full-screen advert.
#include "services/AdManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AdPanels.h"
#include "core/GameManager.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Connectivity.h"
#include "platform/services/DesktopAdNetwork.h"
#include "services/AppOpenAdManager.h"
#include "services/MaxMediationController.h"
#include "services/RemoteConfigManager.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace {

// Counts what the advert layer asks of the panels.
class AdManagerTestPanels : public IAdPanels {
 public:
  // Install() is handed a plain function that carries no object, so the panels have to be
  // reachable through a static. They outlive each test, which is why the fixture resets them.
  static AdManagerTestPanels& Get() {
    static AdManagerTestPanels panels;
    return panels;
  }
  static IAdPanels* Find() { return &Get(); }
  void ShowNoInternet() override { ++noInternet; }
  // Keeps the callback instead of running it. A test plays the end of the countdown by calling
  // pending(), or drops it to act out a panel that vanished.
  bool ShowInterNotif(std::function<void()> onClose, int delay) override {
    ++notifs;
    lastDelay = delay;
    pending = std::move(onClose);
    return true;
  }
  int noInternet = 0;
  int notifs = 0;
  int lastDelay = 0;
  std::function<void()> pending;
};

class AdManagerTest : public testing_support::HeadlessEngine {
 protected:
  AdManagerTest() {
    GameManager::SetEnableAds(true);
    // Clears the counters and any callback left by the previous test, as the instance is shared.
    AdManagerTestPanels::Get() = {};
    IAdPanels::Install(&AdManagerTestPanels::Find);
    platform::AdStandInSettings settings;
    // Without latency, the times measured in the retry tests are the retry delays alone.
    settings.latencySeconds = 0.0f;
    settings.advertSeconds = 1.0f;
    settings.autoCloseSeconds = 0.5f;
    auto owned = std::make_unique<platform::DesktopAdNetwork>(*engine, settings);
    // The module takes ownership below, so this raw pointer is kept to change the network's
    // settings during a test. It is valid only while the module keeps this backend.
    network = owned.get();
    engine->GetModule<platform::AdNetwork>().SetBackend(std::move(owned));
    platform::GameObject& object = Create("Services");
    controller = &object.AddComponent<MaxMediationController>();
    controller->typeAdsUse = TypeAdsMax::All;
    object.AddComponent<AppOpenAdManager>();
    ads = &object.AddComponent<AdManager>();
    ads->maxMediation = controller;
  }
  // Starts the advert layer once a test has set the network up.
  void Begin() {
    ads->Init();
    Step(3);
  }
  // The panel finder, the ads switch and the time scale are global. A test that fails in the
  // middle of an advert would otherwise leave the next one with a frozen clock or these test
  // panels.
  ~AdManagerTest() override {
    IAdPanels::Install(&AdPanels::Find);
    GameManager::SetEnableAds(true);
    platform::Time::SetTimeScale(1.0f);
  }
  // Until the loads after the first app-open answer have filled.
  // The first app-open advert shows at once and closes itself first.
  bool Loaded() {
    return StepUntil(60 * 5, [&] {
      return ads->IsRewardAdReady() && ads->IsInterstitialAdReady() && !network->IsShowingFullscreen();
    });
  }
  // The limit counts frames, not game time, so the wait moves on even though an advert sets the
  // time scale to 0.
  bool AdvertEnds() {
    return StepUntil(60 * 10, [&] { return !AdManager::IsWatchingFullscreenAds(); });
  }

  platform::DesktopAdNetwork* network = nullptr;
  MaxMediationController* controller = nullptr;
  AdManager* ads = nullptr;
  testing_support::LogCapture log;
};

struct AdManagerRewardedCase {
  const char* name;
  bool adsOn;
  // 1 fills every load and 0 fails every load.
  float fillRate;
  bool reachable;
  bool duplicateReward;   // the network reports the reward twice
  bool destroyRequester;  // the requester goes while the advert plays
  // What ShowRewardedAds returns: whether an advert started, not whether a reward was given. With
  // ads off it is false and the reward still comes.
  bool expectStarted;
  int expectRewards;
  int expectNoInternet;
};

void PrintTo(const AdManagerRewardedCase& c, std::ostream* out) { *out << c.name; }

class AdManagerRewardedTest : public AdManagerTest, public testing::WithParamInterface<AdManagerRewardedCase> {};

TEST_P(AdManagerRewardedTest, GrantsOnlyWhenTheAdvertCompletesForALivingRequester) {
  const AdManagerRewardedCase& c = GetParam();
  network->Settings().fillRate = c.fillRate;
  engine->GetModule<platform::Connectivity>().SetReachable(c.reachable);
  Begin();
  if (c.fillRate > 0.0f && c.reachable) {
    Begin();
  ASSERT_TRUE(Loaded());
  } else {
    // Nothing can load in these cases, so waiting for Loaded() would only run into its limit. Half
    // a second lets the failed loads come in.
    Advance(0.5f);
  }
  // Switched only after loading, so in the AdsOff case an advert is ready and the switch alone
  // keeps it from showing.
  GameManager::SetEnableAds(c.adsOn);
  platform::GameObject& requester = Create("Requester");
  int rewards = 0;
  int finishes = 0;
  const bool started = AdManager::ShowRewardedAds(
      AdPlacement::UseBuff, requester.transform(),
      [&] { ++rewards; }, {}, [&] { ++finishes; });
  EXPECT_EQ(started, c.expectStarted);
  if (started) {
    EXPECT_TRUE(AdManager::IsWatchingFullscreenAds());
    EXPECT_EQ(platform::Time::timeScale(), 0.0f) << "the game's clock stands still under the advert";
    EXPECT_EQ(rewards, 0) << "nothing before the advert completes";
    // The requester goes after the show was accepted. The advert still runs to its end and the
    // clock is restored, but the reward callback must not run.
    if (c.destroyRequester) {
      engine->Destroy(requester);
      Step();
    }
    ASSERT_TRUE(StepUntil(60 * 5, [&] { return network->Showing() != nullptr && network->Showing()->CanClose(); }));
    // One extra report arrives while the advert is still up and another after it has ended.
    // Together with the network's own they must grant a single reward.
    if (c.duplicateReward) controller->OnRewardEarned({});
    ASSERT_TRUE(AdvertEnds());
    if (c.duplicateReward) controller->OnRewardEarned({});
    EXPECT_EQ(platform::Time::timeScale(), 1.0f);
    EXPECT_TRUE(ads->RewardAdsShowedRecently());
    // A rewarded video pushes back the time at which an unforced interstitial may show.
    EXPECT_GT(ads->NextAllowedTimeToShowAds(), platform::Time::time()) << "no interstitial right after";
  }
  EXPECT_EQ(rewards, c.expectRewards);
  EXPECT_EQ(AdManagerTestPanels::Get().noInternet, c.expectNoInternet);
}

// NotLoadedOnline and Offline both start nothing and grant nothing; only Offline brings up the
// no-internet panel. AdsOff grants its reward at once, without an advert.
const AdManagerRewardedCase AdManagerRewardedCases[] = {
    {"Loaded", true, 1.0f, true, false, false, true, 1, 0},
    {"NotLoadedOnline", true, 0.0f, true, false, false, false, 0, 0},
    {"Offline", true, 1.0f, false, false, false, false, 0, 1},
    {"AdsOff", false, 1.0f, true, false, false, false, 1, 0},
    {"DuplicateReward", true, 1.0f, true, true, false, true, 1, 0},
    {"RequesterDestroyedMidAdvert", true, 1.0f, true, false, true, true, 0, 0},
};
// The case names become test name suffixes, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Flows, AdManagerRewardedTest, testing::ValuesIn(AdManagerRewardedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, AForcedInterstitialShowsAndEndsWithTheFinishEvent) {
  Begin();
  ASSERT_TRUE(Loaded());
  int finishes = 0;
  // The first flag asks for the countdown panel and the second forces the advert past the interval
  // timer.
  AdManager::ShowInterstitialAd(AdPlacement::Regularly, false, true, {}, [&] { ++finishes; });
  EXPECT_TRUE(AdManager::IsWatchingFullscreenAds());
  // Asked for while the first is still playing. It must not disturb that advert, whose finish
  // callback still runs exactly once.
  AdManager::ShowInterstitialAd(AdPlacement::Regularly, false, true);
  ASSERT_TRUE(AdvertEnds());
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(ads->RewardAdsShowedRecently()) << "an interstitial does not move the timer";
}

TEST_F(AdManagerTest, ADisplayFailureClearsTheWatchingFlagSoTheNextInterstitialCanShow) {
  Begin();
  ASSERT_TRUE(Loaded());
  // Set after the loads have filled, so the advert is ready and only showing it fails. The flags
  // are read without a step, as the failure is handled within the call.
  network->Settings().displayFailureRate = 1.0f;
  AdManager::ShowInterstitialAd(AdPlacement::Regularly, false, true);
  EXPECT_FALSE(AdManager::IsWatchingFullscreenAds());
  EXPECT_TRUE(ads->InterAdsFailedToShowRecently());
  EXPECT_EQ(platform::Time::timeScale(), 1.0f);
  network->Settings().displayFailureRate = 0.0f;
  // The next try needs a ready advert again, so the test waits for one before asking.
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return ads->IsInterstitialAdReady(); }));
  AdManager::ShowInterstitialAd(AdPlacement::Regularly, false, true);
  EXPECT_TRUE(AdManager::IsWatchingFullscreenAds()) << "the next one shows";
  EXPECT_TRUE(AdvertEnds());
}

TEST_F(AdManagerTest, FailedLoadsAreRetriedAfterLinearDelaysCappedAtTwelveSeconds) {
  std::vector<float> delays;
  // The delay is 2 s times the attempt, up to 12 s: attempt 5 gives 10, attempt 6 gives 12, and
  // attempt 7 would give 14 but is capped at 12.
  for (int n = 1; n <= 7; ++n) delays.push_back(MaxMediationController::RetryDelay(n));
  EXPECT_EQ(delays, (std::vector<float>{2, 4, 6, 8, 10, 12, 12}));

  network->Settings().fillRate = 0.0f;
  Begin();
  // The moments of the first four failures: 2, 4 and 6 s apart.
  std::vector<float> failedAt;
  for (int n = 1; n <= 4; ++n) {
    // Each failed load raises the counter by one, so the first frame that shows n is the moment of
    // the nth failure.
    ASSERT_TRUE(StepUntil(60 * 10, [&] { return controller->InterstitialRetryAttempt() == n; }));
    failedAt.push_back(platform::Time::time());
  }
  for (int n = 1; n < 4; ++n) {
    // Failure n is followed by a wait of 2n seconds. The tolerance covers the few frames by which
    // a step can miss the exact moment.
    EXPECT_NEAR(failedAt[static_cast<size_t>(n)] - failedAt[static_cast<size_t>(n) - 1], 2.0f * n, 0.05f) << n;
  }
  // The fourth failure has only just happened, so its wait is still to run in full. The new fill
  // rate affects the next load and does not shorten that wait.
  network->Settings().fillRate = 1.0f;
  const float before = platform::Time::time();
  ASSERT_TRUE(StepUntil(60 * 9, [&] { return controller->InterstitialRetryAttempt() == 0; }))
      << "a load resets the sequence";
  EXPECT_NEAR(platform::Time::time() - before, 8.0f, 0.05f) << "the fourth retry waits 8 s";
}

// The notice count stays at 0 through 39 s of play, 300 frames with the clock frozen and 7 s
// paused. It rises to 1 within 3.1 s of the pause being lifted.
TEST_F(AdManagerTest, TheRegularLoopHoldsOnGameTimeAndWhilePaused) {
  Begin();
  ASSERT_TRUE(Loaded());
  ads->ShowInterAdsRegularlyIfNeeded();
  Advance(39.0f);
  EXPECT_EQ(AdManagerTestPanels::Get().notifs, 0);
  // A frozen clock (an advert elsewhere) holds the loop.
  platform::Time::SetTimeScale(0.0f);
  Step(60 * 5);
  platform::Time::SetTimeScale(1.0f);
  EXPECT_EQ(AdManagerTestPanels::Get().notifs, 0) << "the wait counts game time";
  AdManager::ToggleInterAdsPaused(true);
  Advance(7.0f);
  EXPECT_EQ(AdManagerTestPanels::Get().notifs, 0) << "held while a popup is open";
  AdManager::ToggleInterAdsPaused(false);
  Advance(3.1f);
  ASSERT_EQ(AdManagerTestPanels::Get().notifs, 1);
  EXPECT_EQ(AdManagerTestPanels::Get().lastDelay, 2);
  // Plays the end of the countdown; the advert starts from this callback.
  AdManagerTestPanels::Get().pending();
  EXPECT_TRUE(AdManager::IsWatchingFullscreenAds());
  EXPECT_TRUE(AdvertEnds());
}

TEST_F(AdManagerTest, ACountdownClearedAwayWithItsPanelDoesNotStopLaterInterstitials) {
  Begin();
  ASSERT_TRUE(Loaded());
  AdManager::ShowInterstitialAd(AdPlacement::Regularly, true, true);
  ASSERT_EQ(AdManagerTestPanels::Get().notifs, 1);
  // With the callback dropped, nothing will ever report the end of this countdown.
  AdManagerTestPanels::Get().pending = nullptr;  // the zone changed: the panel went without ending
  AdManager::ShowInterstitialAd(AdPlacement::Regularly, true, true);
  EXPECT_EQ(AdManagerTestPanels::Get().notifs, 1) << "one countdown at a time";
  // The request just before was refused because a countdown was still open. After 4 s without an
  // answer that countdown no longer counts, so the next request reaches the panels again.
  Advance(4.0f);
  AdManager::ShowInterstitialAd(AdPlacement::Regularly, true, true);
  EXPECT_EQ(AdManagerTestPanels::Get().notifs, 2) << "the lost countdown no longer blocks";
}

TEST_F(AdManagerTest, EmptyCallbacksAreSkipped) {
  // With ads off the reward is granted on the spot, which is why this part needs no Begin(). The
  // second call passes an empty callback; calling an empty std::function would throw.
  GameManager::SetEnableAds(false);
  int rewards = 0;
  AdManager::ShowRewardedAds(AdManager::UnlockGrassSlotPlacement, [&] { ++rewards; });
  AdManager::ShowRewardedAds(AdManager::UnlockGrassSlotPlacement, {});
  EXPECT_EQ(rewards, 1);
  GameManager::SetEnableAds(true);
  Begin();
  ASSERT_TRUE(Loaded());
  EXPECT_TRUE(AdManager::ShowRewardedAds(AdManager::UnlockSitePlacement, {}));
  EXPECT_TRUE(AdvertEnds()) << "an advert without callbacks runs to its end";
}

TEST_F(AdManagerTest, AnIntervalOfZeroIsClampedToTheFloor) {
  RemoteConfigManager& remote = Create("Remote").AddComponent<RemoteConfigManager>();
  // Zero and negative intervals both give the floor, while 25.5 passes unchanged. The remote value
  // is read on each call, so a change takes effect at once.
  for (float interval : {0.0f, -3.0f}) {
    remote.interAdsShowInterval = interval;
    EXPECT_EQ(AdManager::InterAdsShowInterval(), AdManager::MinInterAdsShowInterval);
  }
  remote.interAdsShowInterval = 25.5f;
  EXPECT_EQ(AdManager::InterAdsShowInterval(), 25.5f);
}

TEST_F(AdManagerTest, AFailedAppOpenLoadIsRetriedOnlyWithAPositiveRemoteTime) {
  network->Settings().fillRate = 0.0f;
  Begin();
  // Lets the load started by Init() fail first, so its log line is not counted in the rounds
  // below.
  Advance(0.5f);
  // The 2 comes last because its retries keep going while nothing fills, and their log lines would
  // spill into a later round.
  for (int retry : {-1, 0, 2}) {
    log.Clear();
    AppOpenAdManager::tryGetAoaTime = retry;
    AppOpenAdManager::Instance()->LoadAd();
    Advance(0.2f);
    if (retry > 0) {
      EXPECT_EQ(log.Count(platform::Log::Level::Info, "Load AOA Failed. Retry after 2 seconds"), 1u);
      // Together with the 0.2 s above this is 2.2 s: past the first retry at 2 s but short of
      // another, hence exactly two lines.
      Advance(2.0f);
      EXPECT_EQ(log.Count(platform::Log::Level::Info, "Load AOA Failed. Retry after 2 seconds"), 2u) << "tried again";
    } else {
      EXPECT_EQ(log.Count(platform::Log::Level::Info, "Load AOA Failed."), 1u) << retry;
      Advance(3.0f);
      EXPECT_EQ(log.Count(platform::Log::Level::Info, "Load AOA Failed."), 1u) << "no retry with " << retry;
    }
  }
}

// The interstitial and rewarded loads wait for the first app-open answer, and a failure has to
// count as an answer too. With a fill rate of 0 they fail as well, so a retry count of at least 1
// proves that each was made.
TEST_F(AdManagerTest, TheFirstAppOpenFailureStillStartsTheOtherLoads) {
  network->Settings().fillRate = 0.0f;
  Begin();
  Advance(0.5f);
  EXPECT_FALSE(AppOpenAdManager::Instance()->IsFirstLoad());
  EXPECT_GE(controller->InterstitialRetryAttempt(), 1) << "the interstitial load was made";
  EXPECT_GE(controller->RewardedRetryAttempt(), 1) << "the rewarded load was made";
}

TEST_F(AdManagerTest, AfterARewardedVideoOnlyAForcedInterstitialShowsWithinTheInterval) {
  Begin();
  ASSERT_TRUE(Loaded());
  ASSERT_TRUE(AdManager::ShowRewardedAds(AdPlacement::GetUpgrade, [] {}));
  ASSERT_TRUE(AdvertEnds());
  // Waits until an interstitial is ready, so the refusal below can only come from the timer and
  // not from a missing advert.
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return ads->IsInterstitialAdReady(); }));
  AdManager::ShowInterstitialAd(AdPlacement::Regularly, false, false);
  EXPECT_FALSE(AdManager::IsWatchingFullscreenAds()) << "refused for the interval";
  AdManager::ShowInterstitialAd(AdPlacement::Regularly, false, true);
  EXPECT_TRUE(AdManager::IsWatchingFullscreenAds()) << "a forced one ignores the timer";
  EXPECT_TRUE(AdvertEnds());
}

TEST_F(AdManagerTest, ASecondInitLeavesOneSubscription) {
  Begin();
  ASSERT_TRUE(Loaded());
  // If the second Init() subscribed again, the finish callback could run twice for one advert.
  ads->Init();
  int finishes = 0;
  AdManager::ShowInterstitialAd(AdPlacement::Regularly, false, true, {}, [&] { ++finishes; });
  ASSERT_TRUE(AdvertEnds());
  EXPECT_EQ(finishes, 1);
  // The placement's kind is put in front of its name, so "UseBuff" becomes "Reward_UseBuff".
  EXPECT_EQ(AdManager::VerifyRewardAdPlacement("UseBuff"), "Reward_UseBuff");
  EXPECT_EQ(AdManager::VerifyInterAdPlacement("Regularly"), "Inter_Regularly");
}

}  // namespace
