/*
 * Checks how scheduled notifications and their saved ids stay in step. The manager hands each
 * notification to the service and keeps one id for each kind in the settings, which is the id a
 * later cancel uses. The launch in SetUp already schedules the comeback reminder, so the tests
 * start with one pending notification and one stored id. They compare the live settings, the
 * stored record and the service's lists.
 */
#include "core/PushNotificationManager.h"

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "data/Database.h"
#include "platform/services/NullLocalNotifications.h"
#include "support/SessionFixture.h"

namespace {

class PushNotificationManagerTest : public testing_support::SessionFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(Launch()); }
  PushNotificationManager& Push() { return *PushNotificationManager::DirectInstance(); }
  // This is the live object and not a copy, so a change made by a test is what the manager sees
  // next.
  Tamberlin::Data::SettingData& Setting() { return GameManager::DirectInstance()->Setting(); }
};

TEST_F(PushNotificationManagerTest, NothingIsScheduledWhileTheChannelIsNotRegistered) {
  // Removes the reminder from the launch, so that an index still empty at the end proves the
  // refused call stored nothing.
  Push().CancelNotification(PushNotificationType::RemindComeback);
  const size_t pending = Notifications().Pending().size();
  Setting().EnablePN = false;
  Push().ScheduleNotification(PushNotificationType::RemindComeback, "Come back", 60);
  EXPECT_EQ(Notifications().Pending().size(), pending);
  EXPECT_TRUE(Setting().AndroidPNIndexesV2.empty());
}

TEST_F(PushNotificationManagerTest, TheFirstIdOfAKindIsKeptAndSaved) {
  const int first = Setting().AndroidPNIndexesV2.at(PushNotificationType::RemindComeback);
  Push().ScheduleNotification(PushNotificationType::RemindComeback, "Again", 30);
  EXPECT_EQ(Setting().AndroidPNIndexesV2.at(PushNotificationType::RemindComeback), first)
      << "an existing entry is left as it is";
  // The second call adds to the first and does not replace it, although both share one stored id.
  EXPECT_EQ(Notifications().Pending().size(), 2u);

  Push().CancelNotification(PushNotificationType::RemindComeback);
  EXPECT_TRUE(Setting().AndroidPNIndexesV2.empty());
  ASSERT_EQ(Notifications().Pending().size(), 1u);
  EXPECT_EQ(Notifications().Pending()[0].text, "Again") << "only the stored id was cancelled";
  // Cancelling does not save: the stored record still names the id.
  const auto stored = Tamberlin::Data::Database::LoadData();
  EXPECT_EQ(stored->Setting.AndroidPNIndexesV2.at(PushNotificationType::RemindComeback), first);

  // With the entry gone, this call stores a new id and saves it, which replaces the outdated one
  // in the stored record.
  Push().ScheduleNotification(PushNotificationType::RemindComeback, "Later", 90);
  const int fresh = Setting().AndroidPNIndexesV2.at(PushNotificationType::RemindComeback);
  EXPECT_NE(fresh, first);
  EXPECT_EQ(Tamberlin::Data::Database::LoadData()->Setting.AndroidPNIndexesV2.at(PushNotificationType::RemindComeback),
            fresh);
}

TEST_F(PushNotificationManagerTest, DueNotificationsAreShownWhileTheGameRuns) {
  Push().ScheduleNotification(PushNotificationType::Total, "Now", 0);
  // Even with no delay it is not shown by the call itself. It waits for the service's next look.
  EXPECT_TRUE(Notifications().Shown().empty());
  Advance(1.1f);  // the service looks once a second
  ASSERT_EQ(Notifications().Shown().size(), 1u);
  EXPECT_EQ(Notifications().Shown()[0].text, "Now");
  EXPECT_EQ(Notifications().Pending().size(), 1u) << "the reminder is still to come";
}

}  // namespace
