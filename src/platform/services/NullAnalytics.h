#pragma once

#include <string>
#include <vector>

#include "platform/services/IAnalytics.h"

namespace platform {

// Sends nothing; remembers the events so tests can check them.
class NullAnalytics : public IAnalytics {
 public:
  struct Event {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
  };
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) override {
    events.push_back({std::string(name), parameters});
  }
  const std::vector<Event>& Events() const { return events; }
  void Clear() { events.clear(); }

 private:
  std::vector<Event> events;
};

}  // namespace platform
