#include "services/AnalyticManager.h"

#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/services/Analytics.h"
#include "util/VLDebug.h"

std::string AnalyticManager::GetCorrectEventName(std::string_view name) {
  const GameManager* session = GameManager::DirectInstance();
  const std::string& prefix =
      session != nullptr ? session->gameSetting.firebaseEventPrefix : VLGameSetting{}.firebaseEventPrefix;
  return prefix + "_" + std::string(name);
}

void AnalyticManager::LogEvent(std::string_view eventName,
                               const std::vector<platform::AnalyticsParameter>& parameters) {
  platform::Engine* engine = platform::Engine::Current();
  if (engine == nullptr) return;
  VLDebug::Log("analytics event " + std::string(eventName), VlColor::Yellow);
  engine->GetModule<platform::Analytics>().LogEvent(GetCorrectEventName(eventName), parameters);
}
