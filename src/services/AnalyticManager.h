#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/IAnalytics.h"
#include "services/AdsType.h"

// The single entry for gameplay analytics: every event and user property
// carries the build's prefix ("vlQuenby_unlock_site"). Until the analytics
// service has started (GameServices) events are dropped; a scene played
// without the session (no GameServices at all) sends them straight on.
class AnalyticManager {
 public:
  // "{prefix}_{name}" with the session's event prefix.
  static std::string GetCorrectEventName(std::string_view name);
  static void LogEvent(std::string_view eventName, const std::vector<platform::AnalyticsParameter>& parameters = {});
  static void LogEvent(std::string_view eventName, std::string_view paramName, std::string_view paramValue);
  static void SetFirebaseUserProperties(std::string_view name, std::string_view value);
  // Attribution events of full-screen adverts; other types send nothing.
  static void AppflyerLogAdsClicked(AdsType type, std::string_view placement);
  static void AppflyerLogAdsImpression(AdsType type, std::string_view placement);
  // Whether gameplay events are sent now.
  static bool Ready();
};
