#pragma once

#include <memory>

#include "platform/core/Engine.h"
#include "platform/services/IAnalytics.h"
#include "platform/services/NullAnalytics.h"

namespace platform {

// The engine's analytics service: Engine::GetModule<Analytics>(). Starts with
// the null backend; the game installs the file backend of its data folder.
class Analytics : public EngineModule {
 public:
  explicit Analytics(Engine& /*engine*/) : backend(std::make_unique<NullAnalytics>()) {}

  IAnalytics& Backend() { return *backend; }
  // nullptr puts the null backend back.
  void SetBackend(std::unique_ptr<IAnalytics> value) {
    backend = value ? std::move(value) : std::make_unique<NullAnalytics>();
  }
  void LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters = {}) {
    backend->LogEvent(name, parameters);
  }
  void SetUserProperty(std::string_view name, std::string_view value) { backend->SetUserProperty(name, value); }
  void LogAttributionEvent(std::string_view name, std::string_view key, std::string_view value) {
    backend->LogAttributionEvent(name, key, value);
  }

 private:
  std::unique_ptr<IAnalytics> backend;
};

}  // namespace platform
