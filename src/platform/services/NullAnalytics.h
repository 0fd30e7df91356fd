/*
 * Records analytics calls in three in-memory lists, one each for events, user properties and
 * attribution events, and offers them for reading in call order.
 */
#pragma once

#include <string>
#include <utility>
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
  void SetUserProperty(std::string_view name, std::string_view value) override {
    // Appends without looking for the name, so setting one property twice leaves two entries, the
    // later one last.
    userProperties.emplace_back(std::string(name), std::string(value));
  }
  void LogAttributionEvent(std::string_view name, std::string_view key, std::string_view value) override {
    // The key and value become the event's single parameter, held as text.
    attribution.push_back({std::string(name), {{std::string(key), std::string(value)}}});
  }
  // A reference to the live list: later events show up in it.
  const std::vector<Event>& Events() const { return events; }
  const std::vector<std::pair<std::string, std::string>>& UserProperties() const { return userProperties; }
  const std::vector<Event>& AttributionEvents() const { return attribution; }
  void Clear() { events.clear(); }

 private:
  std::vector<Event> events;
  std::vector<std::pair<std::string, std::string>> userProperties;
  std::vector<Event> attribution;
};

}  // namespace platform
