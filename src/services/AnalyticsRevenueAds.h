#pragma once

#include <string>
#include <string_view>

#include "services/AdFormat.h"
#include "services/ImpressionData.h"

namespace platform {
class DateTime;
}

// Advert revenue reporting: every paid impression is sent at once
// ("ad_impression_zandor"), and the revenue of each format is summed until it
// passes the remote threshold or a remote number of days has gone by since
// the last sum was sent ("ad_impression_threshold"). The sums and times live
// in stored preferences; times are ISO 8601, like the save.
class AnalyticsRevenueAds {
 public:
  static constexpr const char* RevenueKey = "revenueAd";
  static constexpr const char* TimeKey = "time_login_check_rev";
  static constexpr const char* ServerPath = "/api/firebase_analystic";

  static inline std::string appsflyerId;
  static inline std::string firebaseId;

  static void Init();
  static void SendEvent(const ImpressionData& data, AdFormat type);
  static void SendEventRealtime(const ImpressionData& data);
  static void SendEventThreshold(const ImpressionData& data, AdFormat type);
  // Posts one impression to the revenue server; nothing happens without a URL.
  static void SendEventServer(const ImpressionData& data, AdFormat type);
  // The server's origin ("http://127.0.0.1:8080"), from the install's settings.
  static void SetServerUrl(std::string url) { serverUrl = std::move(url); }
  static void SetServerTimeout(float seconds) { serverTimeout = seconds; }

  static float GetRevenueCache(AdFormat type);
  static void SetRevenueCache(AdFormat type, float value);
  static std::string GetTimeLogin(AdFormat type);
  static void SetTimeLogin(AdFormat type, const std::string& text);
  // Whether at least `maxDays` days passed from the midnight of the day in
  // `text` to `now`. False for an empty text, true for one that is not a time.
  static bool CheckConditionDay(std::string_view text, int maxDays);
  static bool CheckConditionDay(std::string_view text, int maxDays, const platform::DateTime& now);
  static std::string GetAnalyticsInstanceId() { return firebaseId; }

 private:
  static inline std::string serverUrl;
  static inline float serverTimeout = 5.0f;
};
