/*
 * Reports advert revenue to analytics in two ways: SendEvent sends the impression at once and also
 * adds its revenue to a running sum for its format. The sum is sent and reset when it reaches a
 * minimum or when enough days have passed since the last send. Sum and send time sit in
 * preferences under one key per format, so formats do not affect each other. SendEventServer is a
 * separate path that posts one impression as a form, and SendEvent does not call it.
 */
#include "services/AnalyticsRevenueAds.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/DateTime.h"
#include "platform/data/Prefs.h"
#include "platform/services/Analytics.h"
#include "platform/services/HttpClient.h"
#include "services/RemoteConfigManager.h"

namespace {

// The LL suffix keeps the product in 64 bits; a day in ticks can overflow an int.
constexpr int64_t AnalyticsRevenueAdsDayTicks = 86400LL * platform::DateTime::TicksPerSecond;

// The format's enum text is part of the key, so changing that text leaves the stored sum and time
// behind under the old key.
std::string AnalyticsRevenueAdsKey(const char* prefix, AdFormat type) {
  return std::string(prefix) + std::string(platform::EnumName(type));
}

std::vector<platform::AnalyticsParameter> AnalyticsRevenueAdsParameters(const ImpressionData& data, double value) {
  return {{"ad_platform", std::string("applovin")}, {"ad_source", data.NetworkName},
          {"ad_unit_name", data.AdUnitIdentifier},  {"currency", std::string("USD")},
          {"value", value},                         {"placement", data.Placement},
          {"country_code", data.CountryCode},       {"ad_format", data.AdFormat}};
}

// Goes straight to the engine's module and not through AnalyticManager, so this code adds no event
// prefix. Without a current engine the event is dropped.
void AnalyticsRevenueAdsSend(std::string_view name, const ImpressionData& data, double value) {
  if (platform::Engine* engine = platform::Engine::Current()) {
    engine->GetModule<platform::Analytics>().LogEvent(name, AnalyticsRevenueAdsParameters(data, value));
  }
}

}  // namespace

// MaxMediationController::Init hands appsflyerId to the network and SendEventServer posts both
// ids, so this must run before either; until then both are empty.
void AnalyticsRevenueAds::Init() {
  // The stand-ins have no device ids of their own: the install's is the
  // attribution id; the analytics id answers at once.
  appsflyerId = "desktop";
  firebaseId = "desktop";
}

void AnalyticsRevenueAds::SendEvent(const ImpressionData& data, AdFormat type) {
  SendEventRealtime(data);
  SendEventThreshold(data, type);
}

void AnalyticsRevenueAds::SendEventRealtime(const ImpressionData& data) {
  AnalyticsRevenueAdsSend("ad_impression_zandor", data, data.Revenue);
}

void AnalyticsRevenueAds::SendEventThreshold(const ImpressionData& data, AdFormat type) {
  const float cache = GetRevenueCache(type);
  // With a minimum of 0.1, a cached 0.06 plus 0.03 gives 0.09 and is only stored; a further 0.02
  // gives 0.11, which is sent, and the sum restarts at 0.
  const double total = static_cast<double>(cache) + data.Revenue;
  std::string stored = GetTimeLogin(type);
  if (stored.empty()) stored = platform::DateTime::Now().ToIso8601();
  const RemoteConfigManager* remote = RemoteConfigManager::DirectInstance();
  // Without a remote configuration manager the limits are 1 day and 0.1.
  const int maxDays = remote != nullptr ? remote->configMaxDaySendRevenue : 1;
  const float minValue = remote != nullptr ? remote->minValueRevenue : 0.1f;
  const bool overdue = CheckConditionDay(stored, maxDays);
  if (total < static_cast<double>(minValue) && !overdue) {
    SetRevenueCache(type, static_cast<float>(total));
    return;
  }
  // The value is the whole sum, while network, placement and unit are those of the impression that
  // triggered the send.
  AnalyticsRevenueAdsSend("ad_impression_threshold", data, total);
  SetRevenueCache(type, 0.0f);
  // The next day check counts from the time written here.
  SetTimeLogin(type, platform::DateTime::Now().ToIso8601());
}

void AnalyticsRevenueAds::SendEventServer(const ImpressionData& data, AdFormat /*type*/) {
  platform::Engine* engine = platform::Engine::Current();
  if (engine == nullptr || serverUrl.empty()) return;
  const GameManager* session = GameManager::DirectInstance();
  // Without a session the package name is the default of VLGameSetting.
  const std::string packageName =
      session != nullptr ? session->gameSetting.packageName : VLGameSetting{}.packageName;
  char revenue[32];
  // Ten significant digits keep very small amounts: 0.0000125 becomes "1.25e-05", where six fixed
  // decimals would round it.
  std::snprintf(revenue, sizeof revenue, "%.10g", data.Revenue);
  const platform::HttpClient::Form form = {{"platform", "0"},
                                           {"packagename", packageName},
                                           {"ad_platform", "applovin"},
                                           {"ad_source", data.NetworkName},
                                           {"ad_unit_name", data.AdUnitIdentifier},
                                           {"ad_format", data.AdFormat},
                                           {"currency", "USD"},
                                           {"value", revenue},
                                           {"appsflyer_id", appsflyerId},
                                           {"firebase_id", firebaseId}};
  // ServerPath begins with a slash, so trailing ones are stripped first to avoid a doubled slash
  // in the joined URL.
  std::string url = serverUrl;
  while (!url.empty() && url.back() == '/') url.pop_back();
  // The callback captures nothing, so it depends on no object still being alive when the answer
  // comes. The outcome is only logged; a failed post is not repeated.
  engine->GetModule<platform::HttpClient>().PostForm(
      url + ServerPath, form, serverTimeout, [](const platform::HttpResponse& response) {
        if (response.Ok()) {
          platform::Log::Info("SendAnalystic Done");
        } else {
          platform::Log::Warning("SendAnalystic ex " + (response.answered ? "status " + std::to_string(response.status)
                                                                          : response.error));
        }
      });
}

float AnalyticsRevenueAds::GetRevenueCache(AdFormat type) {
  return platform::Prefs::Current().GetFloat(AnalyticsRevenueAdsKey(RevenueKey, type), 0.0f);
}

void AnalyticsRevenueAds::SetRevenueCache(AdFormat type, float value) {
  platform::Prefs::Current().SetFloat(AnalyticsRevenueAdsKey(RevenueKey, type), value);
}

std::string AnalyticsRevenueAds::GetTimeLogin(AdFormat type) {
  return platform::Prefs::Current().GetString(AnalyticsRevenueAdsKey(TimeKey, type));
}

void AnalyticsRevenueAds::SetTimeLogin(AdFormat type, const std::string& text) {
  platform::Prefs::Current().SetString(AnalyticsRevenueAdsKey(TimeKey, type), text);
}

bool AnalyticsRevenueAds::CheckConditionDay(std::string_view text, int maxDays) {
  return CheckConditionDay(text, maxDays, platform::DateTime::Now());
}

bool AnalyticsRevenueAds::CheckConditionDay(std::string_view text, int maxDays, const platform::DateTime& now) {
  if (text.empty()) return false;
  platform::DateTime when;
  // Unreadable text counts as overdue, so the next SendEventThreshold sends the sum and replaces
  // the text with a valid time.
  if (!platform::DateTime::TryParseIso8601(text, when)) return true;
  const int64_t offsetTicks = static_cast<int64_t>(when.OffsetMinutes()) * 60 * platform::DateTime::TicksPerSecond;
  // Midnight is taken in the text's own offset, then moved back to UTC for the comparison. A text
  // of 18:00 at +07:00 has its midnight at 17:00 UTC the day before. Checked 12 hours later, 30
  // hours have passed since that midnight, or 1.25 days: a limit of 1 is met, a limit of 2 is not.
  const int64_t local = when.UtcTicks() + offsetTicks;
  // The remainder of a negative number is negative in C++, so a day is added and the remainder
  // taken again; times before tick zero then also round down to their midnight.
  const int64_t localMidnight = local - (((local % AnalyticsRevenueAdsDayTicks) + AnalyticsRevenueAdsDayTicks) %
                                         AnalyticsRevenueAdsDayTicks);
  const double days = static_cast<double>(now.UtcTicks() - (localMidnight - offsetTicks)) /
                      static_cast<double>(AnalyticsRevenueAdsDayTicks);
  return days >= static_cast<double>(maxDays);
}
