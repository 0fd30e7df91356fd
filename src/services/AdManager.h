#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/IAdvertLayer.h"
#include "core/Relay.h"
#include "platform/core/Ref.h"
#include "platform/routine/Routine.h"
#include "services/AdPlacement.h"
#include "services/AdsNetwork.h"
#include "services/AdsType.h"
#include "util/Singleton.h"

class AppOpenAdManager;
namespace platform {
template <class T>
class Fields;
}
class MaxMediationController;
class IMediationController;

// The advert layer as the game calls it. Every reward an advert pays for goes
// through ShowRewardedAds, and the caller grants it only in `onGetReward`:
// at once when adverts are off, when the rewarded video completes otherwise,
// never when none could be shown. Interstitials come on a timer that holds
// while a popup is open and after a rewarded video. The game's clock stands
// still under a full-screen advert, as a phone hides the game.
class AdManager : public Singleton<AdManager>, public IAdvertLayer {
 public:
  // Placements of the rewarded adverts (kept for the callers that name them here).
  static constexpr std::string_view UnlockSitePlacement = AdPlacement::UnlockSite;
  static constexpr std::string_view UnlockGrassSlotPlacement = AdPlacement::UnlockGrassSlot;

  static constexpr float DefaultInterAdsShowInterval = 40.0f;
  // The shortest interval, whatever remote configuration says: 0 would ask every frame.
  static constexpr float MinInterAdsShowInterval = 5.0f;
  static constexpr float FailedToShowWait = 10.0f;
  static constexpr float PausedRecheck = 3.0f;
  static constexpr float AfterRewardWait = 10.0f;
  static constexpr int InterNotifDelay = 2;

  AdsNetwork network = AdsNetwork::Max;
  platform::Ref<MaxMediationController> maxMediation;
  platform::Ref<AppOpenAdManager> appOpenAdManager;

  static void Describe(platform::Fields<AdManager>& f);

  // --- What features call ---

  // The reward request of a feature; true when an advert was started.
  static bool ShowRewardedAds(std::string_view placement, const std::function<void()>& onGetReward,
                              const std::function<void()>& onStart = {}, const std::function<void()>& onFinish = {});
  // The same, bound to `requester`: if it is gone when the advert ends
  // (the zone changed meanwhile), none of the callbacks runs.
  static bool ShowRewardedAds(std::string_view placement, platform::Component& requester,
                              const std::function<void()>& onGetReward, const std::function<void()>& onStart = {},
                              const std::function<void()>& onFinish = {});
  static void ShowInterstitialAd(std::string_view placement, bool notif, bool force,
                                 const std::function<void()>& onStart = {},
                                 const std::function<void()>& onFinish = {});
  // Every popup holds the regular interstitials while it is open.
  static void ToggleInterAdsPaused(bool pause);
  static bool IsWatchingFullscreenAds();
  static bool InterAdsPaused();

  static std::string VerifyRewardAdPlacement(std::string_view input);
  static std::string VerifyInterAdPlacement(std::string_view input);
  // The remote interval, never below the floor.
  static float InterAdsShowInterval();

  // --- The session and the hub ---

  void Init();
  void ShowInterAdsRegularlyIfNeeded() override;
  void ResetInterAdsShowTimer();
  bool IsInterstitialAdReady() const;
  bool IsRewardAdReady() const;
  bool IsBannerAdReady() const;
  bool ShowBanner();
  void HideBanner();
  void LoadAllOriginAds();
  // Stops the game's clock under a full-screen advert and restores it after.
  void HoldGameTime(bool hold);

  Relay<>& FinishFullscreenAdsEvent() override { return finishFullscreenAds; }
  float NextAllowedTimeToShowAds() const { return _nextAllowedTimeToShowAds; }
  bool RewardAdsShowedRecently() const { return rewardAdsShowedRecently; }
  bool InterAdsFailedToShowRecently() const { return interAdsFailedToShowRecently; }
  // The interstitial countdown is running.
  bool IsInterNotifShowing() const;

  // IAdvertLayer
  void StartServices() override;
  void InitAdverts() override { Init(); }
  bool RemoteAdsEnabled() const override;
  bool ShowedFirstOpenAd() const override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  struct Request {
    platform::Ref<platform::Component> requester;
    bool bound = false;
    std::function<void()> onStart;
    std::function<void()> onFinish;
    std::function<void()> onGetReward;
    bool Alive() const { return !bound || requester.Get() != nullptr; }
  };

  IMediationController* Controller() const;
  static bool StartRewarded(std::string_view placement, Request request);
  bool RequestRewarded(std::string_view placement, Request request);
  void RequestInterstitial(std::string_view placement, bool notif, bool force, Request request);
  void ShowInterstitialNow(const std::string& placement, Request request);
  void BeginFullscreen(Request request);
  void EndFullscreen();
  // The one place that decides whether popups hold the interstitials.
  bool InterstitialsHeldByPopups() const;
  platform::Routine RegularInterstitials();
  static void ShowNoInternet();

  void OnFinishWatchFullscreenAds(AdsType type);
  void OnGetRewardedAds();
  void OnInterAdsFailedToDisplay();
  void OnRewardedAdsFailedToDisplay();
  void OnBannerAdsInitialized();

  bool _interAdsPaused = false;
  bool _isWatchingFullscreenAds = false;
  Request current;
  float _nextAllowedTimeToShowAds = 0.0f;
  bool rewardAdsShowedRecently = false;
  bool interAdsFailedToShowRecently = false;
  bool interNotifPending = false;
  double interNotifStartedAt = 0.0;  // unscaled; a countdown cleared away with its panels never reports
  bool holdingGameTime = false;
  float timeScaleBeforeAdvert = 1.0f;
  Relay<> finishFullscreenAds;
};
