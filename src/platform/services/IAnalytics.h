#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// One parameter of an analytics event: a name with a text, integer or number.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int64_t, double> value;
};

// An analytics backend: named events with parameters, user properties, and
// the events of the install-attribution service.
class IAnalytics {
 public:
  virtual ~IAnalytics() = default;
  virtual void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) = 0;
  virtual void SetUserProperty(std::string_view /*name*/, std::string_view /*value*/) {}
  virtual void LogAttributionEvent(std::string_view /*name*/, std::string_view /*key*/, std::string_view /*value*/) {}
};

}  // namespace platform
