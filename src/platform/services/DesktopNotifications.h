#pragma once

#include <string>
#include <vector>

#include "platform/services/ILocalNotifications.h"

namespace platform {

// Local notifications on a desktop: kept in "notifications.json" of the data
// folder, so they outlive the game like the device's own service, and shown
// with notify-send when due while the game runs (a log line when notify-send
// is missing). A notification that came due while the game was closed is
// dropped at start: the desktop had no one to show it.
class DesktopNotifications : public ILocalNotifications {
 public:
  static constexpr const char* FileName = "notifications.json";

  explicit DesktopNotifications(std::string folder);
  ~DesktopNotifications() override;

  void RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification) override;
  void Cancel(int id) override;
  std::vector<LocalNotification> Pending() const override { return pending; }
  void ShowDue(const DateTime& now) override;

  std::string FilePath() const;
  // The program that shows a notification, or empty to log it instead.
  void SetNotifier(std::string program) { notifier = std::move(program); }
  const std::string& Notifier() const { return notifier; }
  // notify-send on the PATH, or empty.
  static std::string FindNotifySend();

 private:
  void Load();
  void Store() const;
  void Show(const LocalNotification& notification);
  void ReapChildren();

  std::string folder;
  std::vector<NotificationChannel> channels;
  std::vector<LocalNotification> pending;
  int nextId = 1;
  std::string notifier;
  std::vector<int> children;  // notify-send processes not yet waited for
};

}  // namespace platform
