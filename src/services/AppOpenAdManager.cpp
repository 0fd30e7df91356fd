/*
 * Keeps an app-open advert loaded and decides when it may be shown. Requests go through
 * AdManager's mediation controller to the network, and the answers come back through the OnAoa
 * methods. An advert that was hidden or failed to display is followed by a new load. _isShowingAoa
 * is true between the displayed and hidden answers.
 */
#include "services/AppOpenAdManager.h"

#include "core/GameManager.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/routine/Routine.h"
#include "services/AdManager.h"
#include "services/MaxMediationController.h"

namespace {

// Looked up on each call and not kept, so callers must accept null and then do nothing.
MaxMediationController* AppOpenAdController() {
  AdManager* ads = AdManager::DirectInstance();
  return ads != nullptr ? ads->maxMediation.Get() : nullptr;
}

std::string AppOpenAdUnit() {
  const GameManager* session = GameManager::DirectInstance();
  return session != nullptr ? session->gameSetting.aoa : std::string();
}

// The Ref is resolved after the wait, so a manager destroyed in the meantime is not touched.
platform::Routine AppOpenAdRetry(float seconds, platform::Ref<AppOpenAdManager> self) {
  co_await platform::WaitUnscaled(seconds);
  if (AppOpenAdManager* manager = self.Get()) manager->LoadAd();
}

}  // namespace

void AppOpenAdManager::Awake() {
  // Must be read before the base Awake, which can register this object. The switches below are
  // static, so a second copy waking later must not reset them.
  const bool first = DirectInstance() == nullptr;
  Singleton<AppOpenAdManager>::Awake();
  if (!first || DirectInstance() != this) return;
  // A new run of the app starts from the shipped values.
  shouldShowOpenAds = true;
  shouldShowResumeAds = true;
  isWatchingOtherAds = false;
  showedFirstOpenAd = false;
  tryGetAoaTime = -1;
}

void AppOpenAdManager::Init() { LoadAd(); }

void AppOpenAdManager::LoadAd() {
  if (MaxMediationController* controller = AppOpenAdController()) controller->LoadAppOpen(AppOpenAdUnit());
}

bool AppOpenAdManager::IsAdAvailable() const {
  const MaxMediationController* controller = AppOpenAdController();
  return controller != nullptr && controller->IsAppOpenReady();
}

void AppOpenAdManager::ShowAdIfReady() {
  const GameManager* session = GameManager::DirectInstance();
  // Before the session is up the switch is not consulted.
  if (session != nullptr && session->gameInited && !GameManager::EnableAds()) return;
  if (AdManager::IsWatchingFullscreenAds()) return;
  // The request is not remembered: an advert that arrives from this load waits for the next call,
  // unless it is the first load result.
  if (!IsAdAvailable() || _isShowingAoa) {
    LoadAd();
    return;
  }
  if (MaxMediationController* controller = AppOpenAdController()) controller->ShowAppOpen();
}

void AppOpenAdManager::ShowResumeAppAd() {
  // Until the network is initialised, a return to the foreground does not even start a load.
  const MaxMediationController* controller = AppOpenAdController();
  // Both switches: "AppOpenAds" for app-open adverts at all, "AppResumeAds" for those on return.
  if (controller != nullptr && controller->IsInitialized() && shouldShowOpenAds && shouldShowResumeAds) {
    ShowAdIfReady();
  }
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
  if (!paused && DirectInstance() == this) ShowResumeAppAd();
}

void AppOpenAdManager::OnAoaLoaded() {
  platform::Log::Info("Aoa loaded successfully");
  if (!_isFirstLoad) return;
  // Cleared before the calls below, so a load answered during them is not taken for the first one
  // again.
  _isFirstLoad = false;
  ShowAdIfReady();
  if (AdManager* ads = AdManager::DirectInstance()) ads->LoadAllOriginAds();
}

void AppOpenAdManager::OnAoaLoadFailed() {
  if (_isFirstLoad) {
    _isFirstLoad = false;
    if (AdManager* ads = AdManager::DirectInstance()) ads->LoadAllOriginAds();
  }
  if (tryGetAoaTime > 0) {
    // The interval does not grow: at 10, each failed load is tried again 10 seconds later.
    StartRoutine(AppOpenAdRetry(static_cast<float>(tryGetAoaTime), platform::Ref<AppOpenAdManager>(this)));
    platform::Log::Info("Load AOA Failed. Retry after " + std::to_string(tryGetAoaTime) + " seconds");
  } else {
    platform::Log::Info("Load AOA Failed.");
  }
}

void AppOpenAdManager::OnAoaDisplayed() {
  _isShowingAoa = true;
  showedFirstOpenAd = true;
  platform::Log::Info("Show AOA!");
  // Paired with the release in OnAoaHidden; dropping either call would leave the hold unbalanced.
  if (AdManager* ads = AdManager::DirectInstance()) ads->HoldGameTime(true);
}

void AppOpenAdManager::OnAoaHidden() {
  _isShowingAoa = false;
  if (AdManager* ads = AdManager::DirectInstance()) ads->HoldGameTime(false);
  LoadAd();
  platform::Log::Info("Hide AOA!");
}

// There is no hold or flag to undo, because both are set in OnAoaDisplayed.
void AppOpenAdManager::OnAoaDisplayFailed() { LoadAd(); }
