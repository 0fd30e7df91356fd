/*
 * Registers the built-in defaults with the platform's remote configuration, sends one fetch and
 * spreads the answer over this manager's fields and the static fields of AppOpenAdManager.
 * StartAsync leads, a frame later, to FetchWhenDefaultsSet, then to FetchDataAsync, and the answer
 * arrives in FetchComplete, which copies values through the Get...ValueInto helpers. Two flags
 * mark the way: _fetcheCompleted is raised before the fetch is sent and lets it go ahead, while
 * isReady is raised once the values have been copied.
 */
#include "services/RemoteConfigManager.h"

#include <fmt/format.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "platform/data/Json.h"
#include "services/AppOpenAdManager.h"

namespace {

// Null while no engine is current, so callers test the result before using the module.
platform::RemoteConfig* RemoteConfigModule() {
  platform::Engine* engine = platform::Engine::Current();
  return engine == nullptr ? nullptr : &engine->GetModule<platform::RemoteConfig>();
}

}  // namespace

void RemoteConfigManager::StartAsync() {
  platform::RemoteConfig* remote = RemoteConfigModule();
  if (remote == nullptr) return;
  platform::Json defaults = platform::Json::object();
  // Taken from the field, so its initialiser (0.1) is also the registered default; the daily limit
  // and the interval below work the same way.
  defaults[std::string(Key::MinValueRevenueKey)] = static_cast<double>(minValueRevenue);
  defaults[std::string(Key::ConfigMaxDaySendRevenueKey)] = configMaxDaySendRevenue;
  // Written out here rather than read from shouldShowAds: a new starting value has to be changed
  // in both places.
  defaults[std::string(Key::AdsEnabledKey)] = true;
  defaults[std::string(Key::AppOpenAdsKey)] = true;
  defaults[std::string(Key::AppResumeAdsKey)] = true;
  defaults[std::string(Key::TestFillAOAKey)] = false;
  defaults[std::string(Key::TryGetAOATimeKey)] = -1;
  defaults[std::string(Key::InterAdsShowIntervalKey)] = static_cast<double>(interAdsShowInterval);
  remote->SetDefaults(defaults);
  // As the service answers: on a later frame, on the main thread.
  CallNextFrame([this] {
    // The routine waits on the flag raised just below. If it has already tested the flag by then,
    // it finds it set on the next frame.
    StartRoutine(FetchWhenDefaultsSet());
    _fetcheCompleted = true;
  });
}

platform::Routine RemoteConfigManager::FetchWhenDefaultsSet() {
  while (!_fetcheCompleted) co_await platform::NextFrame();
  FetchDataAsync();
}

void RemoteConfigManager::FetchDataAsync() {
  platform::RemoteConfig* remote = RemoteConfigModule();
  if (remote == nullptr) return;
  // The answer may come after this manager is gone; the reference then yields null and the result
  // is dropped.
  const platform::Ref<RemoteConfigManager> self(this);
  remote->Fetch([self](const platform::RemoteConfig::FetchResult& result) {
    if (RemoteConfigManager* manager = self.Get()) manager->FetchComplete(result);
  });
}

void RemoteConfigManager::FetchComplete(const platform::RemoteConfig::FetchResult& result) {
  platform::RemoteConfig* remote = RemoteConfigModule();
  if (remote == nullptr) return;
  // Tested before the general failure below, which would also match: having no source is logged as
  // information, not as a warning. Both exits leave isReady false.
  if (!result.completed && result.noSource) {
    platform::Log::Info("Fetch encountered an error. (no remote configuration source is set; playing on the defaults)");
    return;
  }
  if (!result.completed) {
    // One line: the values stay as they are.
    platform::Log::Warning("Fetch encountered an error." +
                           (result.error.empty() ? std::string() : " (" + result.error + "; playing on the defaults)"));
    return;
  }
  platform::Log::Info("Fetch completed successfully!");
  // Activated first, so the values of this fetch are the ones this launch plays with.
  if (result.lastStatus == platform::RemoteConfig::FetchStatus::Success) remote->Activate();
  // Each helper leaves its target alone when the key has no value, so one absent key does not
  // disturb the others.
  GetBoolValueInto(Key::AppOpenAdsKey, AppOpenAdManager::shouldShowOpenAds);
  GetBoolValueInto(Key::AppResumeAdsKey, AppOpenAdManager::shouldShowResumeAds);
  GetIntValueInto(Key::ConfigMaxDaySendRevenueKey, configMaxDaySendRevenue);
  GetFloatValueInto(Key::MinValueRevenueKey, minValueRevenue);
  GetBoolValueInto(Key::AdsEnabledKey, shouldShowAds);
  GetIntValueInto(Key::TryGetAOATimeKey, AppOpenAdManager::tryGetAoaTime);
  GetFloatValueInto(Key::InterAdsShowIntervalKey, interAdsShowInterval);
  // Raised after the copies, so whoever sees it set also sees the new values. It does not depend
  // on lastStatus: the switch below only picks the log line.
  isReady = true;
  switch (result.lastStatus) {
    case platform::RemoteConfig::FetchStatus::Success:
      platform::Log::Info(fmt::format("Remote data loaded and ready (last fetch time {}).", result.fetchTime));
      break;
    case platform::RemoteConfig::FetchStatus::Failure:
      platform::Log::Info("Fetch failed for unknown reason" +
                          (result.error.empty() ? std::string() : " (" + result.error + ")"));
      break;
    case platform::RemoteConfig::FetchStatus::Pending:
      platform::Log::Info("Latest Fetch call still pending.");
      break;
  }
}

// Without a value the field stays and nothing is logged. A value that does not convert also leaves
// the field, but the line is still logged and shows the value kept. The int and float versions
// follow the same rule.
void RemoteConfigManager::GetBoolValueInto(std::string_view key, bool& field) {
  platform::RemoteConfig* remote = RemoteConfigModule();
  const platform::Json* value = remote != nullptr ? remote->GetValue(key) : nullptr;
  if (value == nullptr) return;
  if (const std::optional<bool> flag = platform::RemoteConfig::AsBool(*value)) field = *flag;
  platform::Log::Info(fmt::format("[RemoteConfig] {} {}", key, field));
}

void RemoteConfigManager::GetIntValueInto(std::string_view key, int& field) {
  platform::RemoteConfig* remote = RemoteConfigModule();
  const platform::Json* value = remote != nullptr ? remote->GetValue(key) : nullptr;
  if (value == nullptr) return;
  // Cut to 32 bits, as the service's 64-bit integers are.
  if (const std::optional<int64_t> number = platform::RemoteConfig::AsInt(*value)) {
    // Keeps the low 32 bits: 4294967297 becomes 1, while -1 stays -1. The unsigned steps make the
    // cut explicit.
    field = static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(*number)));
  }
  platform::Log::Info(fmt::format("[RemoteConfig] {} {}", key, field));
}

void RemoteConfigManager::GetFloatValueInto(std::string_view key, float& field) {
  platform::RemoteConfig* remote = RemoteConfigModule();
  const platform::Json* value = remote != nullptr ? remote->GetValue(key) : nullptr;
  if (value == nullptr) return;
  if (const std::optional<double> number = platform::RemoteConfig::AsDouble(*value)) {
    field = static_cast<float>(*number);
  }
  platform::Log::Info(fmt::format("[RemoteConfig] {} {}", key, field));
}

void RemoteConfigManager::GetStringValueInto(std::string_view key, std::string& field) {
  platform::RemoteConfig* remote = RemoteConfigModule();
  const platform::Json* value = remote != nullptr ? remote->GetValue(key) : nullptr;
  if (value == nullptr) return;
  // AsString gives no optional, so here a value that is present always replaces the field.
  field = platform::RemoteConfig::AsString(*value);
  platform::Log::Info("[RemoteConfig] " + std::string(key) + " " + field);
}
