#pragma once

#include "util/Singleton.h"

// App-open adverts: one is loaded when the network starts and the first to
// load is shown at once (over the loading screen); another shows when the
// app comes back to the foreground. The first load result, either way,
// starts the interstitial and rewarded loads.
class AppOpenAdManager : public Singleton<AppOpenAdManager> {
 public:
  // Class-wide, as remote configuration sets them; back to these at every run.
  static inline bool shouldShowOpenAds = true;
  static inline bool shouldShowResumeAds = true;
  static inline bool isWatchingOtherAds = false;
  static inline bool showedFirstOpenAd = false;
  static inline int tryGetAoaTime = -1;  // seconds before a failed load is retried; ≤ 0: never

  void Init();
  void LoadAd();
  void ShowAdIfReady();
  void ShowResumeAppAd();
  bool IsAdAvailable() const;
  bool IsShowing() const { return _isShowingAoa; }
  bool IsFirstLoad() const { return _isFirstLoad; }

  // The network's answers, through the mediation controller.
  void OnAoaLoaded();
  void OnAoaLoadFailed();
  void OnAoaDisplayed();
  void OnAoaHidden();
  void OnAoaDisplayFailed();

 protected:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

 private:
  bool _isShowingAoa = false;
  bool _isFirstLoad = true;
};
