/*
 * Feeds made-up impressions to AnalyticsRevenueAds and counts the resulting events by name in the
 * recording backend. Each impression is reported at once and its revenue is also added to a sum
 * kept per advert format. That sum goes out as a threshold event when it passes 0.1 or when the
 * time stored for the format is overdue. The last test calls the overdue check directly with a
 * fixed "now".
 */
#include "services/AnalyticsRevenueAds.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/data/DateTime.h"
#include "platform/data/Prefs.h"
#include "platform/services/Analytics.h"
#include "platform/services/NullAnalytics.h"
#include "support/HeadlessEngine.h"
#include "support/TempFolder.h"

namespace {

class AnalyticsRevenueAdsTest : public testing_support::HeadlessEngine {
 protected:
  // The folder member is constructed before this body runs, so its path is ready for Prefs.
  AnalyticsRevenueAdsTest() { platform::Prefs::Install(std::make_unique<platform::Prefs>(folder.path())); }
  // Runs before the folder member is destroyed, so Prefs is uninstalled while its folder still
  // exists.
  ~AnalyticsRevenueAdsTest() override { platform::Prefs::Install(nullptr); }
  const platform::NullAnalytics& Events() {
    return static_cast<platform::NullAnalytics&>(engine->GetModule<platform::Analytics>().Backend());
  }
  int Count(std::string_view name) {
    int n = 0;
    for (const auto& e : Events().Events()) n += e.name == name ? 1 : 0;
    return n;
  }
  static ImpressionData Banner(double revenue) {
    ImpressionData data;
    data.AdFormat = "banner";
    data.NetworkName = "DesktopStandIn";
    data.Placement = "Banner";
    data.Revenue = revenue;
    return data;
  }
  testing_support::TempFolder folder;
};

// Three impressions of 0.03 make 0.09 and stay cached; the fourth makes 0.12, which is sent and
// clears the cache.
TEST_F(AnalyticsRevenueAdsTest, SmallImpressionsAreSummedUntilTheyPassTheThreshold) {
  // Sent a moment ago: not overdue, so only the threshold of 0.1 sends.
  AnalyticsRevenueAds::SetTimeLogin(AdFormat::banner, platform::DateTime::Now().ToIso8601());
  for (int i = 0; i < 3; ++i) AnalyticsRevenueAds::SendEvent(Banner(0.03), AdFormat::banner);
  EXPECT_EQ(Count("ad_impression_zandor"), 3) << "every impression is reported at once";
  EXPECT_EQ(Count("ad_impression_threshold"), 0);
  EXPECT_NEAR(AnalyticsRevenueAds::GetRevenueCache(AdFormat::banner), 0.09f, 1e-6f);
  AnalyticsRevenueAds::SendEvent(Banner(0.03), AdFormat::banner);
  ASSERT_EQ(Count("ad_impression_threshold"), 1);
  // The threshold event is logged after the fourth impression's own event, so it is the last in
  // the list.
  const auto& sent = Events().Events().back();
  EXPECT_EQ(sent.parameters[4].name, "value");
  EXPECT_NEAR(std::get<double>(sent.parameters[4].value), 0.12, 1e-6);
  EXPECT_EQ(AnalyticsRevenueAds::GetRevenueCache(AdFormat::banner), 0.0f);
  platform::DateTime stored;
  EXPECT_TRUE(platform::DateTime::TryParseIso8601(AnalyticsRevenueAds::GetTimeLogin(AdFormat::banner), stored))
      << "the time is ISO 8601, like the save";
}

// An unreadable time counts as overdue, so even 0.01, far below the threshold, is sent. Storing a
// fresh time keeps the next impression from being overdue for the same reason.
TEST_F(AnalyticsRevenueAdsTest, AnOverdueOrUnreadableTimeSendsTheSumAtOnce) {
  AnalyticsRevenueAds::SetTimeLogin(AdFormat::interstitial, "26/12/2026 10:00:00 PM");
  ImpressionData data = Banner(0.01);
  data.AdFormat = "interstitial";
  AnalyticsRevenueAds::SendEvent(data, AdFormat::interstitial);
  EXPECT_EQ(Count("ad_impression_threshold"), 1);
  EXPECT_NE(AnalyticsRevenueAds::GetTimeLogin(AdFormat::interstitial), "26/12/2026 10:00:00 PM") << "rewritten";
}

TEST_F(AnalyticsRevenueAdsTest, CheckConditionDayCountsWholeDaysFromTheStoredMidnight) {
  platform::DateTime now;
  ASSERT_TRUE(platform::DateTime::TryParseIso8601("2026-12-26T09:00:00+00:00", now));
  // Days run from midnight of the stored date, not from the stored moment: 23:59 on the 25th is
  // only about nine hours back, yet counts as one whole day. The 24th at 10:00 gives 57 hours from
  // its midnight, two whole days, which reaches a limit of 2. An empty time is not overdue, unlike
  // an unreadable one.
  struct Case {
    const char* stored;
    int maxDays;
    bool overdue;
  } cases[] = {
      {"", 1, false},
      {"not a time", 1, true},
      {"2026-12-26T08:59:00+00:00", 1, false},
      {"2026-12-25T23:59:00+00:00", 1, true},  // midnight of the 25th: 33 hours ago
      {"2026-12-25T23:59:00+00:00", 2, false},
      {"2026-12-24T10:00:00+00:00", 2, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AnalyticsRevenueAds::CheckConditionDay(c.stored, c.maxDays, now), c.overdue)
        << c.stored << " / " << c.maxDays;
  }
}

}  // namespace
