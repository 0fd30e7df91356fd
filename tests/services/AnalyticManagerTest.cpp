/*
 * Checks what reaches the recording analytics backend: events with a prefixed name and their
 * parameters in order, user properties, and a separate list of attribution events. The static
 * AnalyticManager calls are read back through the engine's Analytics module. Sending depends on
 * GameServices: while that component exists but has not been initialised, events are dropped,
 * whereas the first test adds no such component and sees its event sent.
 */
#include "services/AnalyticManager.h"

#include <gtest/gtest.h>

#include "platform/services/Analytics.h"
#include "platform/services/NullAnalytics.h"
#include "services/GameServices.h"
#include "support/HeadlessEngine.h"

namespace {

class AnalyticManagerTest : public testing_support::HeadlessEngine {};

TEST_F(AnalyticManagerTest, EventsCarryTheBuildsPrefixAndTheirParameters) {
  EXPECT_EQ(AnalyticManager::GetCorrectEventName("unlock_site"), "vlQuenby_unlock_site");
  AnalyticManager::LogEvent("unlock_site", {{"name", std::string("Grassfield")}, {"session_time", 12.5}});
  const auto& events =
      static_cast<platform::NullAnalytics&>(engine->GetModule<platform::Analytics>().Backend()).Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "vlQuenby_unlock_site");
  ASSERT_EQ(events[0].parameters.size(), 2u);
  // std::get throws when the variant holds another type, so these reads check the stored type as
  // well as the value.
  EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "Grassfield");
  EXPECT_DOUBLE_EQ(std::get<double>(events[0].parameters[1].value), 12.5);
}

}  // namespace

namespace {

class AnalyticManagerServicesTest : public testing_support::HeadlessEngine {
 protected:
  const platform::NullAnalytics& Sent() {
    return static_cast<platform::NullAnalytics&>(engine->GetModule<platform::Analytics>().Backend());
  }
};

TEST_F(AnalyticManagerServicesTest, EventsBeforeTheServicesStartAreDroppedAndAfterwardsSent) {
  GameServices& services = Create("Services").AddComponent<GameServices>();
  AnalyticManager::LogEvent("open_map");
  AnalyticManager::SetFirebaseUserProperties("PlayTime", "1");
  EXPECT_TRUE(Sent().Events().empty()) << "dropped, not queued";
  services.Init();
  Step(2);
  ASSERT_TRUE(services.FirebaseInited());
  // Same event name as before Init: a count of 1 rather than 2 shows that the first call was not
  // kept for later.
  AnalyticManager::LogEvent("open_map");
  ASSERT_EQ(Sent().Events().size(), 1u);
  EXPECT_EQ(Sent().Events()[0].name, "vlQuenby_open_map");
  // The start-up's own user properties, prefixed.
  ASSERT_EQ(Sent().UserProperties().size(), 2u);
  // These two names fill the list of two, so the PlayTime set before Init was dropped as well.
  EXPECT_EQ(Sent().UserProperties()[0].first, "vlQuenby_LastTimeLogin");
  EXPECT_EQ(Sent().UserProperties()[1].first, "vlQuenby_AppVersion");
}

// Four calls leave two records, the rewarded impression and the interstitial click; the banner
// click and the app-open impression add none.
TEST_F(AnalyticManagerServicesTest, AttributionEventsCoverOnlyFullScreenAdverts) {
  AnalyticManager::AppflyerLogAdsImpression(AdsType::Rewarded, "Reward_UseBuff");
  AnalyticManager::AppflyerLogAdsClicked(AdsType::Interstitial, "Inter_Regularly");
  AnalyticManager::AppflyerLogAdsClicked(AdsType::Banner, "Banner");
  AnalyticManager::AppflyerLogAdsImpression(AdsType::Aoa, "AppOpen");
  const auto& events = Sent().AttributionEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "event_video_reward_impression");
  EXPECT_EQ(events[0].parameters[0].name, "impression_video");
  EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "Reward_UseBuff");
  EXPECT_EQ(events[1].name, "event_interstitial_ad_clicked");
}

}  // namespace
