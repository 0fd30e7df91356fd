#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/services/IAnalytics.h"

// The single entry for gameplay analytics: every event carries the build's
// prefix ("vlQuenby_unlock_site") and goes to the engine's analytics service.
class AnalyticManager {
 public:
  // "{prefix}_{name}" with the session's event prefix.
  static std::string GetCorrectEventName(std::string_view name);
  // Dropped when no engine runs.
  static void LogEvent(std::string_view eventName, const std::vector<platform::AnalyticsParameter>& parameters = {});
};
