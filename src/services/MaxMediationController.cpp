/*
 * Passes advert requests to the engine's network backend and turns its reports into relays,
 * analytics calls and new loads. Init has to run first, since it reads the unit ids and registers
 * this object as the listener. A full-screen advert that was hidden or failed to display is
 * replaced by a new load, while a failed interstitial or rewarded load is retried after a growing
 * delay. App-open reports are handed to AppOpenAdManager, which makes its own decisions about
 * reloading.
 */
#include "services/MaxMediationController.h"

#include <algorithm>

#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/routine/Routine.h"
#include "platform/services/AdNetwork.h"
#include "services/AdFormat.h"
#include "services/AnalyticManager.h"
#include "services/AnalyticsRevenueAds.h"
#include "services/AppOpenAdManager.h"
#include "services/ImpressionData.h"

using platform::AdUnitFormat;

namespace {

// Both parameters are taken by value, so the coroutine holds its own copy of the callback; a
// reference would dangle once the caller's temporary is gone.
platform::Routine MaxMediationRetry(float seconds, std::function<void()> load) {
  // Unscaled: retries go on while the game's clock stands still under an advert.
  co_await platform::WaitUnscaled(seconds);
  load();
}

}  // namespace

void MaxMediationController::Describe(platform::Fields<MaxMediationController>& f) {
  f.Add("typeAdsUse", &MaxMediationController::typeAdsUse);
}

// The clamp sets both ends: 1 failure gives 2 s, 3 give 6 s, 6 give 12 s and 9 still give 12 s. A
// count of 0 is treated as 1.
float MaxMediationController::RetryDelay(int failures) {
  return RetryStep * static_cast<float>(std::clamp(failures, 1, RetryCap));
}

// Null without a current engine; loads, shows and banner calls then do nothing and the readiness
// checks answer false.
platform::IAdNetwork* MaxMediationController::Network() const {
  platform::Engine* engine = platform::Engine::Current();
  return engine == nullptr ? nullptr : &engine->GetModule<platform::AdNetwork>().Backend();
}

bool MaxMediationController::IsInitialized() const {
  const platform::IAdNetwork* network = Network();
  return network != nullptr && network->IsInitialized();
}

void MaxMediationController::Init() {
  // Without a session the unit ids keep their earlier values, empty at first, and initialisation
  // still goes on.
  if (const GameManager* session = GameManager::DirectInstance()) {
    _bannerAdUnitId = session->gameSetting.bannerAd;
    _interstitialAdUnitId = session->gameSetting.interAd;
    _rewardedAdUnitId = session->gameSetting.rewardedAd;
  }
  platform::Engine* engine = platform::Engine::Current();
  if (engine == nullptr) return;
  // The listener is set before Initialize so that the initialised report reaches this object even
  // if it comes at once.
  engine->GetModule<platform::AdNetwork>().SetListener(this);
  engine->GetModule<platform::AdNetwork>().Backend().Initialize(sdkKey, AnalyticsRevenueAds::appsflyerId);
}

void MaxMediationController::OnAdNetworkInitialized() {
  platform::Log::Info("MAX Sdk Initialized Successfully!");
  // Only the app-open load starts here. The first interstitial and rewarded loads wait for its
  // first result, when AppOpenAdManager asks AdManager for them.
  if (AppOpenAdManager* appOpen = AppOpenAdManager::Instance()) appOpen->Init();
  // Interstitial and rewarded need no set-up here: the network reports to this controller.
  if (HasFormat(typeAdsUse, TypeAdsMax::Banner)) {
    if (platform::IAdNetwork* network = Network()) network->CreateBanner(_bannerAdUnitId);
    // Raised after CreateBanner, so a listener that shows the banner straight away comes after its
    // creation.
    bannerAdsInitialized.Invoke();
  }
}

void MaxMediationController::LoadInterstitial() {
  if (platform::IAdNetwork* network = Network()) network->Load(AdUnitFormat::Interstitial, _interstitialAdUnitId);
}

void MaxMediationController::LoadRewardedAd() {
  if (platform::IAdNetwork* network = Network()) network->Load(AdUnitFormat::Rewarded, _rewardedAdUnitId);
}

// A format left out of typeAdsUse gets no first load here. Reloads and retries do not check the
// setting again; they follow from the outcome of an earlier load or showing.
void MaxMediationController::LoadAllOriginAds() {
  if (HasFormat(typeAdsUse, TypeAdsMax::Inter)) LoadInterstitial();
  if (HasFormat(typeAdsUse, TypeAdsMax::Reward)) LoadRewardedAd();
}

// The unit id comes from the caller because Init copies only the banner, interstitial and rewarded
// ids.
void MaxMediationController::LoadAppOpen(const std::string& adUnitId) {
  if (platform::IAdNetwork* network = Network()) network->Load(AdUnitFormat::AppOpen, adUnitId);
}

bool MaxMediationController::IsAppOpenReady() const {
  const platform::IAdNetwork* network = Network();
  return network != nullptr && network->IsReady(AdUnitFormat::AppOpen);
}

void MaxMediationController::ShowAppOpen() {
  if (platform::IAdNetwork* network = Network()) network->Show(AdUnitFormat::AppOpen, "AppOpen");
}

bool MaxMediationController::IsInterstitialLoaded() const {
  const platform::IAdNetwork* network = Network();
  return network != nullptr && network->IsReady(AdUnitFormat::Interstitial);
}

bool MaxMediationController::IsRewardedAdLoaded() const {
  const platform::IAdNetwork* network = Network();
  return network != nullptr && network->IsReady(AdUnitFormat::Rewarded);
}

void MaxMediationController::ShowInterstitial(std::string_view placement) {
  // False without a network too, which is why Network() is used below with no null check of its
  // own. An early return raises no relay, so a caller waiting for an outcome should check
  // readiness first.
  if (!IsInterstitialLoaded()) return;
  platform::Log::Info("MAX > START WATCHING ADS");
  Network()->Show(AdUnitFormat::Interstitial, placement);
}

void MaxMediationController::ShowRewardedAd(std::string_view placement) {
  // The same guard as in ShowInterstitial: it covers a missing network as well as an advert that
  // is not ready, and returns without raising a relay.
  if (!IsRewardedAdLoaded()) return;
  platform::Log::Info("MAX > START WATCHING ADS");
  Network()->Show(AdUnitFormat::Rewarded, placement);
}

void MaxMediationController::ShowBanner() {
  if (platform::IAdNetwork* network = Network()) network->ShowBanner();
}

void MaxMediationController::HideBanner() {
  if (platform::IAdNetwork* network = Network()) network->HideBanner();
}

void MaxMediationController::RetryLater(AdUnitFormat format, int attempt) {
  // The wait can outlast this controller, so the callback holds a Ref and checks it in place of
  // capturing this.
  const platform::Ref<MaxMediationController> self(this);
  StartRoutine(MaxMediationRetry(RetryDelay(attempt), [self, format] {
    MaxMediationController* controller = self.Get();
    if (controller == nullptr) return;
    // Only these two formats are retried here; another format would wait and then load nothing.
    if (format == AdUnitFormat::Interstitial) controller->LoadInterstitial();
    if (format == AdUnitFormat::Rewarded) controller->LoadRewardedAd();
  }));
}

void MaxMediationController::OnAdLoaded(AdUnitFormat format) {
  switch (format) {
    case AdUnitFormat::Interstitial:
      // A success ends the run of failures, so the next failure waits 2 s again and not the longer
      // delay reached before.
      _interstitialRetryAttempt = 0;
      platform::Log::Info("MAX > Interstitial Ad ready.");
      break;
    case AdUnitFormat::Rewarded:
      _rewardedRetryAttempt = 0;
      platform::Log::Info("MAX > Rewarded Ad ready.");
      break;
    case AdUnitFormat::Banner:
      platform::Log::Info("MAX > Banner Ad ready.");
      break;
    case AdUnitFormat::AppOpen:
      if (AppOpenAdManager* appOpen = AppOpenAdManager::Instance()) appOpen->OnAoaLoaded();
      break;
  }
}

void MaxMediationController::OnAdLoadFailed(AdUnitFormat format, platform::AdErrorCode code) {
  const std::string name(platform::EnumName(code));
  switch (format) {
    case AdUnitFormat::Interstitial:
      // Counted before the delay is worked out: three failures in a row wait 2, 4 and 6 s. Each
      // format has its own count, so a failing interstitial does not slow the rewarded retries.
      ++_interstitialRetryAttempt;
      RetryLater(format, _interstitialRetryAttempt);
      platform::Log::Info("MAX > Interstitial ad failed to load with error code: " + name);
      break;
    case AdUnitFormat::Rewarded:
      ++_rewardedRetryAttempt;
      RetryLater(format, _rewardedRetryAttempt);
      platform::Log::Info("MAX > Rewarded ad failed to load with error code: " + name);
      break;
    // A failed banner load is only logged; this controller starts no retry for it.
    case AdUnitFormat::Banner:
      platform::Log::Info("MAX > Banner ad failed to load with error code: " + name);
      break;
    case AdUnitFormat::AppOpen:
      // The retry counts here are not used for app-open; its manager decides by tryGetAoaTime.
      if (AppOpenAdManager* appOpen = AppOpenAdManager::Instance()) appOpen->OnAoaLoadFailed();
      break;
  }
}

// Banners match none of the tests, so their display sends no attribution event.
void MaxMediationController::OnAdDisplayed(const platform::AdInfo& info) {
  if (info.format == AdUnitFormat::Interstitial) AnalyticManager::AppflyerLogAdsImpression(AdsType::Interstitial, info.placement);
  if (info.format == AdUnitFormat::Rewarded) AnalyticManager::AppflyerLogAdsImpression(AdsType::Rewarded, info.placement);
  if (info.format == AdUnitFormat::AppOpen) {
    if (AppOpenAdManager* appOpen = AppOpenAdManager::Instance()) appOpen->OnAoaDisplayed();
  }
}

// finishWatchFullscreenAds is not raised on this path. Code that waits for an advert to end must
// also listen to the failure relays, or it would go on waiting.
void MaxMediationController::OnAdDisplayFailed(const platform::AdInfo& info, platform::AdErrorCode code,
                                               const std::string& message) {
  switch (info.format) {
    case AdUnitFormat::Interstitial:
      platform::Log::Info("MAX > Interstitial failed to display with error code: " + message);
      // The replacement is requested before the relay is raised, so the load is already under way
      // when listeners react.
      LoadInterstitial();
      interAdsFailedToDisplay.Invoke();
      break;
    case AdUnitFormat::Rewarded:
      LoadRewardedAd();
      platform::Log::Info("MAX > Rewarded ad failed to display with error code: " +
                          std::string(platform::EnumName(code)));
      // This relay is not part of IMediationController, so a listener needs the concrete class to
      // reach it.
      rewardedAdsFailedToDisplay.Invoke();
      break;
    case AdUnitFormat::AppOpen:
      if (AppOpenAdManager* appOpen = AppOpenAdManager::Instance()) appOpen->OnAoaDisplayFailed();
      break;
    case AdUnitFormat::Banner:
      break;
  }
}

// Hidden means only that the advert has closed. Whether a rewarded video earned its reward is
// reported separately by OnRewardEarned, so listeners must not grant anything on the finish relay
// alone.
void MaxMediationController::OnAdHidden(const platform::AdInfo& info) {
  switch (info.format) {
    case AdUnitFormat::Interstitial:
      LoadInterstitial();
      finishWatchFullscreenAds.Invoke(AdsType::Interstitial);
      platform::Log::Info("MAX > FINISH WATCHING ADS");
      break;
    case AdUnitFormat::Rewarded:
      LoadRewardedAd();
      finishWatchFullscreenAds.Invoke(AdsType::Rewarded);
      platform::Log::Info("MAX > FINISH WATCHING ADS");
      break;
    case AdUnitFormat::AppOpen:
      // App-open raises no finish relay; its manager releases the game time and loads the next
      // advert.
      if (AppOpenAdManager* appOpen = AppOpenAdManager::Instance()) appOpen->OnAoaHidden();
      break;
    case AdUnitFormat::Banner:
      break;
  }
}

// Only interstitial and rewarded clicks are reported; clicks on the other formats are ignored.
void MaxMediationController::OnAdClicked(const platform::AdInfo& info) {
  if (info.format == AdUnitFormat::Interstitial) AnalyticManager::AppflyerLogAdsClicked(AdsType::Interstitial, info.placement);
  if (info.format == AdUnitFormat::Rewarded) AnalyticManager::AppflyerLogAdsClicked(AdsType::Rewarded, info.placement);
}

// The relay carries no data and nothing here links the reward to a request, so the listener must
// remember what was asked for.
void MaxMediationController::OnRewardEarned(const platform::AdInfo& /*info*/) { rewardedAdsGet.Invoke(); }

void MaxMediationController::OnAdRevenuePaid(const platform::AdInfo& info) {
  ImpressionData data;
  data.AdUnitIdentifier = info.adUnitIdentifier;
  data.NetworkName = info.networkName;
  data.Placement = info.placement;
  data.Revenue = info.revenue;
  // Without a network the country code stays empty and the impression is still reported.
  if (platform::IAdNetwork* network = Network()) data.CountryCode = network->CountryCode();
  switch (info.format) {
    case AdUnitFormat::Interstitial:
      // Revenue of a format outside typeAdsUse is dropped before it reaches either the immediate
      // event or the stored sum.
      if (!HasFormat(typeAdsUse, TypeAdsMax::Inter)) return;
      data.AdFormat = "interstitial";
      AnalyticsRevenueAds::SendEvent(data, AdFormat::interstitial);
      platform::Log::Info("MAX > Inter Ad Revenue Paid");
      break;
    case AdUnitFormat::Rewarded:
      if (!HasFormat(typeAdsUse, TypeAdsMax::Reward)) return;
      // The text and the enum value differ and serve different ends: "video_reward" is sent as the
      // event's ad_format, while video_rewarded selects the preference keys of the sum and its
      // time.
      data.AdFormat = "video_reward";
      AnalyticsRevenueAds::SendEvent(data, AdFormat::video_rewarded);
      platform::Log::Info("MAX > Rewarded Ad Revenue Paid");
      break;
    case AdUnitFormat::Banner:
      if (!HasFormat(typeAdsUse, TypeAdsMax::Banner)) return;
      data.AdFormat = "banner";
      AnalyticsRevenueAds::SendEvent(data, AdFormat::banner);
      platform::Log::Info("MAX > Banner Ad Revenue Paid");
      break;
    case AdUnitFormat::AppOpen:
      break;
  }
}
