#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/services/IAdNetwork.h"
#include "services/IMediationController.h"
#include "services/TypeAdsMax.h"

namespace platform {
class IAdNetwork;
template <class T>
class Fields;
}  // namespace platform

// Drives the engine's ad network for the advert manager: copies the unit ids
// from the game settings, initialises the formats of `typeAdsUse`, retries
// failed loads (2, 4, … 12 s), reports impressions and clicks to analytics and
// revenue to the revenue reporter, and hands app-open answers to the
// app-open manager.
class MaxMediationController : public platform::Component,
                               public IMediationController,
                               public platform::IAdNetworkListener {
 public:
  static constexpr float RetryStep = 2.0f;
  static constexpr int RetryCap = 6;

  TypeAdsMax typeAdsUse = TypeAdsMax::All;

  static void Describe(platform::Fields<MaxMediationController>& f);
  // The network's key, from the install's settings; never logged.
  static void SetSdkKey(std::string key) { sdkKey = std::move(key); }
  // Seconds before the n-th consecutive failed load is tried again.
  static float RetryDelay(int failures);

  void Init() override;
  Relay<AdsType>& FinishWatchFullscreenAdsEvent() override { return finishWatchFullscreenAds; }
  Relay<>& RewardedAdsGetEvent() override { return rewardedAdsGet; }
  Relay<>& InterAdsFailedToDisplayEvent() override { return interAdsFailedToDisplay; }
  Relay<>& BannerAdsInitializedEvent() override { return bannerAdsInitialized; }
  // A rewarded video that failed to show ends the request too.
  Relay<>& RewardedAdsFailedToDisplayEvent() { return rewardedAdsFailedToDisplay; }
  bool IsInterstitialLoaded() const override;
  void ShowInterstitial(std::string_view placement) override;
  bool IsRewardedAdLoaded() const override;
  void ShowRewardedAd(std::string_view placement) override;
  bool IsBannerAdLoaded() const override { return _isBannerLoaded; }
  void ShowBanner() override;
  void HideBanner() override;
  void LoadAllOriginAds() override;
  void LoadAppOpen(const std::string& adUnitId);
  bool IsAppOpenReady() const;
  void ShowAppOpen();
  bool IsInitialized() const;

  int InterstitialRetryAttempt() const { return _interstitialRetryAttempt; }
  int RewardedRetryAttempt() const { return _rewardedRetryAttempt; }

  // The network's reports.
  void OnAdNetworkInitialized() override;
  void OnAdLoaded(platform::AdUnitFormat format) override;
  void OnAdLoadFailed(platform::AdUnitFormat format, platform::AdErrorCode code) override;
  void OnAdDisplayed(const platform::AdInfo& info) override;
  void OnAdDisplayFailed(const platform::AdInfo& info, platform::AdErrorCode code,
                         const std::string& message) override;
  void OnAdHidden(const platform::AdInfo& info) override;
  void OnAdClicked(const platform::AdInfo& info) override;
  void OnRewardEarned(const platform::AdInfo& info) override;
  void OnAdRevenuePaid(const platform::AdInfo& info) override;

 private:
  platform::IAdNetwork* Network() const;
  void LoadInterstitial();
  void LoadRewardedAd();
  void RetryLater(platform::AdUnitFormat format, int attempt);

  static inline std::string sdkKey;
  std::string _bannerAdUnitId;
  std::string _interstitialAdUnitId;
  std::string _rewardedAdUnitId;
  int _interstitialRetryAttempt = 0;
  int _rewardedRetryAttempt = 0;
  bool _isBannerLoaded = true;  // a banner always counts as ready
  Relay<AdsType> finishWatchFullscreenAds;
  Relay<> rewardedAdsGet;
  Relay<> interAdsFailedToDisplay;
  Relay<> bannerAdsInitialized;
  Relay<> rewardedAdsFailedToDisplay;
};
