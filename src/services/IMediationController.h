#pragma once

#include <string_view>

#include "core/Relay.h"
#include "services/AdsType.h"

// What the advert manager needs of a mediation network.
class IMediationController {
 public:
  virtual ~IMediationController() = default;

  virtual void Init() = 0;
  // Raised when a full-screen advert is hidden.
  virtual Relay<AdsType>& FinishWatchFullscreenAdsEvent() = 0;
  virtual Relay<>& RewardedAdsGetEvent() = 0;
  virtual Relay<>& InterAdsFailedToDisplayEvent() = 0;
  virtual Relay<>& BannerAdsInitializedEvent() = 0;
  virtual bool IsInterstitialLoaded() const = 0;
  virtual void ShowInterstitial(std::string_view placement) = 0;
  virtual bool IsRewardedAdLoaded() const = 0;
  virtual void ShowRewardedAd(std::string_view placement) = 0;
  virtual bool IsBannerAdLoaded() const = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  // The first loads of the interstitial and rewarded formats.
  virtual void LoadAllOriginAds() = 0;
};
