#pragma once

#include <string>
#include <string_view>

#include "platform/services/AdTypes.h"

namespace platform {

// What an ad network reports. Every call arrives on the main thread, during a
// frame.
class IAdNetworkListener {
 public:
  virtual ~IAdNetworkListener() = default;
  virtual void OnAdNetworkInitialized() {}
  virtual void OnAdLoaded(AdUnitFormat /*format*/) {}
  virtual void OnAdLoadFailed(AdUnitFormat /*format*/, AdErrorCode /*code*/) {}
  virtual void OnAdDisplayed(const AdInfo& /*info*/) {}
  virtual void OnAdDisplayFailed(const AdInfo& /*info*/, AdErrorCode /*code*/, const std::string& /*message*/) {}
  virtual void OnAdHidden(const AdInfo& /*info*/) {}
  virtual void OnAdClicked(const AdInfo& /*info*/) {}
  virtual void OnRewardEarned(const AdInfo& /*info*/) {}
  virtual void OnAdRevenuePaid(const AdInfo& /*info*/) {}
};

// An ad network as the game's mediation controller drives it: initialise,
// load one advert per format, show it under a placement, and a banner.
class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;

  // `sdkKey` and `userId` stay inside the network; nothing logs them.
  virtual void Initialize(std::string_view sdkKey, std::string_view userId) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void Load(AdUnitFormat format, std::string_view adUnitId) = 0;
  virtual bool IsReady(AdUnitFormat format) const = 0;
  virtual void Show(AdUnitFormat format, std::string_view placement) = 0;
  // Full-screen advert on screen (interstitial, rewarded or app-open).
  virtual bool IsShowingFullscreen() const = 0;

  virtual void CreateBanner(std::string_view adUnitId) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsBannerShowing() const = 0;

  virtual std::string CountryCode() const = 0;
  // Called by the module once per frame with the unscaled clock.
  virtual void Update(double /*unscaledNow*/) {}
};

}  // namespace platform
