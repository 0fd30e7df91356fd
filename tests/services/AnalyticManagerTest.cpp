#include "services/AnalyticManager.h"

#include <gtest/gtest.h>

#include "platform/services/Analytics.h"
#include "platform/services/NullAnalytics.h"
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
  EXPECT_EQ(std::get<std::string>(events[0].parameters[0].value), "Grassfield");
  EXPECT_DOUBLE_EQ(std::get<double>(events[0].parameters[1].value), 12.5);
}

}  // namespace
