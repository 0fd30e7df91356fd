#pragma once

#include <string>
#include <string_view>

#include "platform/routine/Routine.h"
#include "platform/services/RemoteConfig.h"
#include "util/Singleton.h"

// The remote values the game uses: registered with their defaults, fetched
// once per launch, activated and copied into these fields, which the advert
// layer and the revenue reporter read. Until a fetch completes the game runs
// on the defaults; a failed fetch keeps them.
class RemoteConfigManager : public Singleton<RemoteConfigManager> {
 public:
  struct Key {
    static constexpr std::string_view MinValueRevenueKey = "min_value_revenue";
    static constexpr std::string_view ConfigMaxDaySendRevenueKey = "config_max_day_send_revenue";
    static constexpr std::string_view AdsEnabledKey = "AdsEnabled";
    static constexpr std::string_view AppOpenAdsKey = "AppOpenAds";
    static constexpr std::string_view AppResumeAdsKey = "AppResumeAds";
    static constexpr std::string_view TestFillAOAKey = "TestFillAOA";
    static constexpr std::string_view TryGetAOATimeKey = "TryGetAOATime";
    static constexpr std::string_view InterAdsShowIntervalKey = "InterAdsShowInterval";
  };

  bool _fetcheCompleted = false;
  bool isReady = false;
  bool shouldShowAds = true;
  int configMaxDaySendRevenue = 1;
  float minValueRevenue = 0.1f;
  float interAdsShowInterval = 40.0f;

  void StartAsync();
  void FetchDataAsync();
  void FetchComplete(const platform::RemoteConfig::FetchResult& result);

  void GetBoolValueInto(std::string_view key, bool& field);
  void GetIntValueInto(std::string_view key, int& field);
  void GetFloatValueInto(std::string_view key, float& field);
  void GetStringValueInto(std::string_view key, std::string& field);

 private:
  platform::Routine FetchWhenDefaultsSet();
};
