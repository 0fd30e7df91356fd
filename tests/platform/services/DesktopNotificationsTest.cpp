/*
 * Checks that scheduled notifications are kept in a folder on disk, are shown once when due, and
 * are dropped if their time passed while no service was running. A restart is played by letting
 * one service go out of scope and constructing another on the same folder. Fire times are set
 * relative to the real clock, and later moments are passed to ShowDue as arguments, so no test has
 * to wait.
 */
#include "platform/services/DesktopNotifications.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "support/TempFolder.h"

using platform::DateTime;
using platform::DesktopNotifications;
using platform::LocalNotification;

namespace {

LocalNotification In(double seconds, const std::string& text) {
  LocalNotification n;
  n.channel = "GameNotification";
  n.text = text;
  n.fireTime = DateTime::Now().AddSeconds(seconds);
  return n;
}

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  testing_support::TempFolder folder;
  testing_support::LogCapture log;
};

TEST_F(DesktopNotificationsTest, ScheduledNotificationsOutliveTheGameWithTheirIds) {
  int kept = 0;
  {
    DesktopNotifications service(folder.path());
    service.RegisterChannel({"GameNotification", "Vellmor Channel", "Generic notifications", 4});
    const int first = service.Schedule(In(600, "first"));
    kept = service.Schedule(In(900, "second"));
    EXPECT_NE(first, kept);
    service.Cancel(first);
    service.Cancel(12345);  // unknown: ignored
  }
  DesktopNotifications again(folder.path());
  const auto pending = again.Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].id, kept);
  EXPECT_EQ(pending[0].text, "second");
  // The new id must exceed the highest one handed out before the restart, so numbering has to
  // carry over too.
  EXPECT_GT(again.Schedule(In(60, "third")), kept) << "ids are never handed out twice";
}

TEST_F(DesktopNotificationsTest, DueNotificationsAreShownOnceAndLeaveTheList) {
  DesktopNotifications service(folder.path());
  service.SetNotifier({});  // no desktop: the log line stands in
  service.Schedule(In(30, "Your zoo needs a manager. Play now!"));
  service.Schedule(In(90, "later"));
  service.ShowDue(DateTime::Now());
  // At this moment both fire times, 30 s and 90 s ahead, are still in the future, so nothing may
  // be shown.
  EXPECT_EQ(service.Pending().size(), 2u);
  service.ShowDue(DateTime::Now().AddSeconds(60));
  EXPECT_EQ(service.Pending().size(), 1u);
  EXPECT_EQ(log.Count(platform::Log::Level::Info, "notification: Quenby: Your zoo needs a manager. Play now!"), 1u);
  service.ShowDue(DateTime::Now().AddSeconds(61));
  EXPECT_EQ(log.Count(platform::Log::Level::Info, "notification: Quenby: Your zoo needs a manager. Play now!"), 1u);
  // Read while the first service is still alive, so ShowDue itself must have saved the list. The
  // real clock has not reached the 30 s mark, so loading alone would not have dropped the entry.
  EXPECT_EQ(DesktopNotifications(folder.path()).Pending().size(), 1u) << "the shown one is gone from the file too";
}

TEST_F(DesktopNotificationsTest, NotificationsThatCameDueWhileClosedAreDropped) {
  {
    DesktopNotifications service(folder.path());
    // Already 5 s overdue when scheduled. ShowDue is not called here, so the drop has to come from
    // loading.
    service.Schedule(In(-5, "missed"));
    service.Schedule(In(300, "upcoming"));
  }
  DesktopNotifications again(folder.path());
  ASSERT_EQ(again.Pending().size(), 1u);
  EXPECT_EQ(again.Pending()[0].text, "upcoming");
}

TEST_F(DesktopNotificationsTest, AnUnreadableFileStartsEmpty) {
  folder.Write(DesktopNotifications::FileName, "{ not json");
  DesktopNotifications service(folder.path());
  EXPECT_TRUE(service.Pending().empty());
  EXPECT_EQ(service.Schedule(In(10, "fresh")), 1);
}

}  // namespace
