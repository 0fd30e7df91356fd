/*
 * Runs full-screen adverts one at a time between the game's features and the mediation controller,
 * and forwards banner calls. A request that passes its checks is kept in `current` while game time
 * stands still, until a controller event leads to EndFullscreen. Init must come first: it starts
 * the controller and subscribes to those events, without which a started advert would never be
 * closed here. `_isWatchingFullscreenAds` links the paths, since while it is set new requests are
 * refused, and when it is clear finish events are ignored. A separate routine asks for
 * interstitials at intervals.
 */
#include "services/AdManager.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "core/IPanelHost.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "services/AppOpenAdManager.h"
#include "services/GameServices.h"
#include "services/IAdPanels.h"
#include "services/MaxMediationController.h"
#include "services/RemoteConfigManager.h"

void AdManager::Describe(platform::Fields<AdManager>& f) {
  f.Add("network", &AdManager::network)
      .Add("maxMediation", &AdManager::maxMediation)
      .Add("appOpenAdManager", &AdManager::appOpenAdManager);
}

void AdManager::Awake() { Singleton<AdManager>::Awake(); }

// Only the registered instance releases the clock. The listeners are removed through
// `maxMediation` whatever `network` says, so a changed setting can't leave this object subscribed.
void AdManager::OnDestroy() {
  if (DirectInstance() == this) HoldGameTime(false);
  if (MaxMediationController* controller = maxMediation.Get()) {
    controller->FinishWatchFullscreenAdsEvent().RemoveListener(*this, &AdManager::OnFinishWatchFullscreenAds);
    controller->RewardedAdsGetEvent().RemoveListener(*this, &AdManager::OnGetRewardedAds);
    controller->InterAdsFailedToDisplayEvent().RemoveListener(*this, &AdManager::OnInterAdsFailedToDisplay);
    controller->RewardedAdsFailedToDisplayEvent().RemoveListener(*this, &AdManager::OnRewardedAdsFailedToDisplay);
    controller->BannerAdsInitializedEvent().RemoveListener(*this, &AdManager::OnBannerAdsInitialized);
  }
}

// Any network other than Max gives null, which the callers treat the same as having no advert
// loaded.
IMediationController* AdManager::Controller() const {
  return network == AdsNetwork::Max ? maxMediation.Get() : nullptr;
}

void AdManager::Init() {
  MaxMediationController* controller = network == AdsNetwork::Max ? maxMediation.Get() : nullptr;
  if (controller == nullptr) {
    platform::Log::Warning("the advert layer has no mediation controller; no advert will load");
    return;
  }
  controller->Init();
  // A relay ignores a listener added twice, so a second Init leaves one subscription.
  controller->FinishWatchFullscreenAdsEvent().AddListener(*this, &AdManager::OnFinishWatchFullscreenAds);
  controller->RewardedAdsGetEvent().AddListener(*this, &AdManager::OnGetRewardedAds);
  controller->InterAdsFailedToDisplayEvent().AddListener(*this, &AdManager::OnInterAdsFailedToDisplay);
  controller->RewardedAdsFailedToDisplayEvent().AddListener(*this, &AdManager::OnRewardedAdsFailedToDisplay);
  controller->BannerAdsInitializedEvent().AddListener(*this, &AdManager::OnBannerAdsInitialized);
}

void AdManager::StartServices() {
  if (GameServices* services = GameServices::Instance()) services->Init();
}

// Without a remote configuration object adverts count as enabled.
bool AdManager::RemoteAdsEnabled() const {
  const RemoteConfigManager* remote = RemoteConfigManager::DirectInstance();
  return remote == nullptr || remote->shouldShowAds;
}

bool AdManager::ShowedFirstOpenAd() const { return AppOpenAdManager::showedFirstOpenAd; }

std::string AdManager::VerifyRewardAdPlacement(std::string_view input) { return "Reward_" + std::string(input); }

std::string AdManager::VerifyInterAdPlacement(std::string_view input) { return "Inter_" + std::string(input); }

float AdManager::InterAdsShowInterval() {
  const RemoteConfigManager* remote = RemoteConfigManager::DirectInstance();
  const float interval = remote != nullptr ? remote->interAdsShowInterval : DefaultInterAdsShowInterval;
  // Checked before the floor because std::max would pass a NaN through, and an infinite wait would
  // never end. A remote value of 0 becomes 5, 60 stays 60, and NaN becomes 40.
  if (!std::isfinite(interval)) return DefaultInterAdsShowInterval;
  return std::max(interval, MinInterAdsShowInterval);
}

bool AdManager::IsWatchingFullscreenAds() {
  const AdManager* ads = DirectInstance();
  return ads != nullptr && ads->_isWatchingFullscreenAds;
}

bool AdManager::InterAdsPaused() {
  const AdManager* ads = DirectInstance();
  return ads != nullptr && ads->_interAdsPaused;
}

void AdManager::ToggleInterAdsPaused(bool pause) {
  if (AdManager* ads = Instance()) ads->_interAdsPaused = pause;
}

bool AdManager::InterstitialsHeldByPopups() const {
  if (_interAdsPaused) return true;
  // Counted: with two popups open, closing one still holds the adverts.
  const IPanelHost* panels = IPanelHost::Current();
  return panels != nullptr && panels->OpenPopupCount() > 0;
}

void AdManager::ShowNoInternet() {
  if (IAdPanels* panels = IAdPanels::Current()) panels->ShowNoInternet();
}

// --- Rewarded ---

bool AdManager::ShowRewardedAds(std::string_view placement, const std::function<void()>& onGetReward,
                                const std::function<void()>& onStart, const std::function<void()>& onFinish) {
  Request request;
  request.onStart = onStart;
  request.onFinish = onFinish;
  request.onGetReward = onGetReward;
  return StartRewarded(placement, std::move(request));
}

bool AdManager::ShowRewardedAds(std::string_view placement, platform::Component& requester,
                                const std::function<void()>& onGetReward, const std::function<void()>& onStart,
                                const std::function<void()>& onFinish) {
  Request request;
  request.requester = &requester;
  request.bound = true;
  request.onStart = onStart;
  request.onFinish = onFinish;
  request.onGetReward = onGetReward;
  return StartRewarded(placement, std::move(request));
}

bool AdManager::StartRewarded(std::string_view placement, Request request) {
  // With adverts off the reward is granted at once.
  if (!GameManager::EnableAds()) {
    if (request.onGetReward) request.onGetReward();
    // False means that no advert started, not that the reward was refused. Neither onStart nor
    // onFinish runs on this path.
    return false;
  }
  AdManager* ads = ApplicationIsQuitting() ? nullptr : Instance();
  return ads != nullptr && ads->RequestRewarded(placement, std::move(request));
}

// The offline notice appears only when nothing is loaded and the network is down. A refusal
// because another advert is on screen is silent, and no callback runs on either refusal.
bool AdManager::RequestRewarded(std::string_view placement, Request request) {
  IMediationController* controller = Controller();
  if (_isWatchingFullscreenAds) return false;
  if (controller == nullptr || !controller->IsRewardedAdLoaded()) {
    if (!GameManager::NetworkAvailable()) ShowNoInternet();
    return false;
  }
  // Copied out because the request is moved into `current` next. The watching flag is already set
  // when onStart runs, so a request made from inside it is refused.
  std::function<void()> onStart = request.onStart;
  BeginFullscreen(std::move(request));
  if (onStart) onStart();
  controller->ShowRewardedAd(VerifyRewardAdPlacement(placement));
  return true;
}

// --- Interstitial ---

void AdManager::ShowInterstitialAd(std::string_view placement, bool notif, bool force,
                                   const std::function<void()>& onStart, const std::function<void()>& onFinish) {
  AdManager* ads = ApplicationIsQuitting() ? nullptr : Instance();
  if (ads == nullptr) return;
  Request request;
  request.onStart = onStart;
  request.onFinish = onFinish;
  ads->RequestInterstitial(placement, notif, force, std::move(request));
}

bool AdManager::IsInterNotifShowing() const {
  // A zone change clears the panel mid-countdown: it then counts as over a second after it would have ended.
  return interNotifPending &&
         platform::Time::unscaledTimeAsDouble() - interNotifStartedAt < static_cast<double>(InterNotifDelay) + 2.0;
}

void AdManager::RequestInterstitial(std::string_view placement, bool notif, bool force, Request request) {
  // These checks hold even for forced requests; `force` skips only the timer below.
  if (!GameManager::EnableAds() || _isWatchingFullscreenAds || IsInterNotifShowing()) return;
  if (!force && platform::Time::time() < _nextAllowedTimeToShowAds) return;
  IMediationController* controller = Controller();
  if (controller == nullptr || !controller->IsInterstitialLoaded()) {
    if (!GameManager::NetworkAvailable()) ShowNoInternet();
    return;
  }
  std::string name(placement);
  if (notif) {
    IAdPanels* panels = IAdPanels::Current();
    // The panel may close after this manager is gone, so the callback holds a reference it can
    // test instead of a bare pointer.
    const platform::Ref<AdManager> self(this);
    // The request is captured by copy, which leaves the original usable for the direct path at the
    // end when no panel opens.
    auto onClose = [self, name, request]() mutable {
      AdManager* ads = self.Get();
      if (ads == nullptr) return;
      ads->interNotifPending = false;
      ads->ShowInterstitialNow(name, std::move(request));
    };
    // Set before the panel is asked, so a callback run during that call can clear it for good. Set
    // afterwards, it would mark a finished countdown as pending.
    interNotifPending = true;
    interNotifStartedAt = platform::Time::unscaledTimeAsDouble();
    if (panels != nullptr && panels->ShowInterNotif(onClose, InterNotifDelay)) return;
    // No countdown was shown, so the mark is taken back and the advert follows without one.
    interNotifPending = false;
  }
  ShowInterstitialNow(name, std::move(request));
}

// Everything is checked again because a countdown may have passed since the request. A request
// dropped here runs neither onStart nor onFinish.
void AdManager::ShowInterstitialNow(const std::string& placement, Request request) {
  IMediationController* controller = Controller();
  // The advert may have gone during the countdown, or adverts been switched off.
  if (controller == nullptr || !controller->IsInterstitialLoaded() || _isWatchingFullscreenAds ||
      !GameManager::EnableAds()) {
    return;
  }
  // Interstitials never pay, so a reward event during one finds no callback.
  request.onGetReward = nullptr;
  std::function<void()> onStart = request.onStart;
  BeginFullscreen(std::move(request));
  if (onStart) onStart();
  controller->ShowInterstitial(VerifyInterAdPlacement(placement));
}

void AdManager::ShowInterAdsRegularlyIfNeeded() {
  if (!GameManager::EnableAds()) return;
  // Stops the earlier loop first; otherwise a second call would leave two loops asking for
  // adverts. It ends any other routine on this component too.
  StopAllRoutines();
  StartRoutine(RegularInterstitials());
}

platform::Routine AdManager::RegularInterstitials() {
  for (;;) {
    if (interAdsFailedToShowRecently) {
      // Cleared before the wait, so a new failure during it is kept for the next round. After a
      // failure the loop waits 10 seconds in place of the usual interval.
      interAdsFailedToShowRecently = false;
      co_await platform::Wait(FailedToShowWait);
    } else {
      co_await platform::Wait(InterAdsShowInterval());
    }
    for (;;) {
      // Checked again after each wait, so a popup opened during the pause after a reward still
      // holds the advert. An open popup delays it in steps of 3 seconds.
      if (InterstitialsHeldByPopups()) {
        co_await platform::Wait(PausedRecheck);
        continue;
      }
      if (rewardAdsShowedRecently) {
        co_await platform::Wait(AfterRewardWait);
        // Cleared after the wait, so a rewarded advert that finishes during it adds no second
        // pause.
        rewardAdsShowedRecently = false;
        continue;
      }
      break;
    }
    // Asks for the countdown and respects the timer. A refused request is not repeated; the loop
    // simply goes on to its next wait.
    ShowInterstitialAd(AdPlacement::Regularly, true, false);
  }
}

void AdManager::ResetInterAdsShowTimer() {
  // With the default interval of 40, a call at time 100 blocks unforced interstitials until 140.
  _nextAllowedTimeToShowAds = platform::Time::time() + InterAdsShowInterval();
}

// --- Full-screen state ---

void AdManager::BeginFullscreen(Request request) {
  current = std::move(request);
  _isWatchingFullscreenAds = true;
  HoldGameTime(true);
}

// Shared end for adverts that finished and those that failed to display, so onFinish doesn't prove
// that one was watched. The flag and the clock are restored before any callback runs.
void AdManager::EndFullscreen() {
  _isWatchingFullscreenAds = false;
  HoldGameTime(false);
  // The request is over: its callbacks go, so a late or repeated event finds nothing.
  Request finished = std::move(current);
  // Emptied before onFinish, which may start another advert and fill `current` again; clearing it
  // later would wipe that new request.
  current = Request{};
  if (finished.onFinish && finished.Alive()) finished.onFinish();
  // Sent even when the requester is gone or gave no onFinish.
  finishFullscreenAds.Invoke();
}

void AdManager::HoldGameTime(bool hold) {
  // A repeated hold must not get through: it would save the stopped scale of 0 as the one to
  // restore. A game at 1.5 goes to 0 and returns to 1.5.
  if (hold == holdingGameTime) return;
  holdingGameTime = hold;
  if (hold) {
    timeScaleBeforeAdvert = platform::Time::timeScale();
    platform::Time::SetTimeScale(0.0f);
  } else {
    platform::Time::SetTimeScale(timeScaleBeforeAdvert);
  }
}

void AdManager::OnFinishWatchFullscreenAds(AdsType type) {
  if (!_isWatchingFullscreenAds) return;
  if (type == AdsType::Rewarded) {
    ResetInterAdsShowTimer();
    rewardAdsShowedRecently = true;
  }
  EndFullscreen();
}

// Has to arrive before the finish event, because EndFullscreen empties `current` together with the
// reward.
void AdManager::OnGetRewardedAds() {
  // One reward per request, and only while its requester lives.
  std::function<void()> reward = std::move(current.onGetReward);
  current.onGetReward = nullptr;
  if (reward && current.Alive()) reward();
}

void AdManager::OnInterAdsFailedToDisplay() {
  // Set even when no advert is marked as showing, so the regular loop's next wait is the short
  // one.
  interAdsFailedToShowRecently = true;
  if (_isWatchingFullscreenAds) EndFullscreen();
}

void AdManager::OnRewardedAdsFailedToDisplay() {
  if (_isWatchingFullscreenAds) EndFullscreen();
}

// Shows the banner as soon as the controller reports it set up, with no call from a feature.
void AdManager::OnBannerAdsInitialized() { ShowBanner(); }

// --- Forwarded ---

bool AdManager::IsInterstitialAdReady() const {
  const IMediationController* controller = Controller();
  return controller != nullptr && controller->IsInterstitialLoaded();
}

bool AdManager::IsRewardAdReady() const {
  const IMediationController* controller = Controller();
  return controller != nullptr && controller->IsRewardedAdLoaded();
}

bool AdManager::IsBannerAdReady() const {
  const IMediationController* controller = Controller();
  return controller != nullptr && controller->IsBannerAdLoaded();
}

// True only when the controller was told to show a loaded banner. With adverts off it returns
// before the offline notice can appear.
bool AdManager::ShowBanner() {
  if (!GameManager::EnableAds()) return false;
  IMediationController* controller = Controller();
  if (controller != nullptr && controller->IsBannerAdLoaded()) {
    controller->ShowBanner();
    return true;
  }
  if (!GameManager::NetworkAvailable()) ShowNoInternet();
  return false;
}

void AdManager::HideBanner() {
  if (IMediationController* controller = Controller()) controller->HideBanner();
}

void AdManager::LoadAllOriginAds() {
  if (MaxMediationController* controller = maxMediation.Get()) controller->LoadAllOriginAds();
}
