/*
 * Sends events and user properties to the analytics module under a prefixed name, and advert
 * clicks and impressions as attribution events. The first group passes through Ready and is
 * dropped, not queued, when that says no. Attribution needs only a running engine and keeps its
 * names without the prefix.
 */
#include "services/AnalyticManager.h"

#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"
#include "services/GameServices.h"
#include "util/VLDebug.h"

// A prefix of "game" turns "StartLevel" into "game_StartLevel". Without a session the prefix comes
// from a default-built VLGameSetting.
std::string AnalyticManager::GetCorrectEventName(std::string_view name) {
  const GameManager* session = GameManager::DirectInstance();
  const std::string& prefix =
      session != nullptr ? session->gameSetting.firebaseEventPrefix : VLGameSetting{}.firebaseEventPrefix;
  return prefix + "_" + std::string(name);
}

// A missing GameServices object doesn't block events; one that exists but hasn't finished its
// Firebase setup does.
bool AnalyticManager::Ready() {
  if (platform::Engine::Current() == nullptr) return false;
  const GameServices* services = GameServices::DirectInstance();
  return services == nullptr || services->FirebaseInited();
}

void AnalyticManager::LogEvent(std::string_view eventName,
                               const std::vector<platform::AnalyticsParameter>& parameters) {
  // Also guards the engine pointer used below, and keeps dropped events out of the debug log.
  if (!Ready()) return;
  VLDebug::Log("analytics event " + std::string(eventName), VlColor::Yellow);
  platform::Engine::Current()->GetModule<platform::Analytics>().LogEvent(GetCorrectEventName(eventName), parameters);
}

void AnalyticManager::LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue) {
  LogEvent(eventName, {{std::string(paramName), std::string(paramValue)}});
}

void AnalyticManager::SetFirebaseUserProperties(std::string_view name, std::string_view value) {
  if (!Ready()) return;
  VLDebug::Log("analytics user property " + std::string(name) + " = " + std::string(value), VlColor::Yellow);
  platform::Engine::Current()->GetModule<platform::Analytics>().SetUserProperty(GetCorrectEventName(name), value);
}

namespace {

void AnalyticManagerAttribution(std::string_view name, std::string_view key, std::string_view placement) {
  if (platform::Engine* engine = platform::Engine::Current()) {
    engine->GetModule<platform::Analytics>().LogAttributionEvent(name, key, placement);
  }
}

}  // namespace

// Banner and Aoa adverts match neither test, so they send nothing.
void AnalyticManager::AppflyerLogAdsClicked(AdsType type, std::string_view placement) {
  if (type == AdsType::Rewarded) AnalyticManagerAttribution("event_video_reward_clicked", "clicked_video", placement);
  if (type == AdsType::Interstitial) {
    AnalyticManagerAttribution("event_interstitial_ad_clicked", "interstitial_ad_clicked", placement);
  }
}

void AnalyticManager::AppflyerLogAdsImpression(AdsType type, std::string_view placement) {
  if (type == AdsType::Rewarded) {
    AnalyticManagerAttribution("event_video_reward_impression", "impression_video", placement);
  }
  if (type == AdsType::Interstitial) {
    // Here the event name and the key are the same text, unlike the rewarded case above.
    AnalyticManagerAttribution("event_interstitial_ad_impression", "event_interstitial_ad_impression", placement);
  }
}
