#pragma once

#include <string>
#include <vector>

#include "platform/data/DateTime.h"

namespace platform {

// A channel notifications are posted on (the user can mute a channel).
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // 0 none .. 4 high
};

// One scheduled local notification.
struct LocalNotification {
  int id = 0;  // given by the service when scheduled
  std::string channel;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  DateTime fireTime;
};

// The device's local-notification service: notifications scheduled with a
// fire time, each under an id the service hands out; kept by the service
// across launches of the game.
class ILocalNotifications {
 public:
  virtual ~ILocalNotifications() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Returns the id of the scheduled notification (its `id` is ignored).
  virtual int Schedule(const LocalNotification& notification) = 0;
  // Unknown ids are ignored.
  virtual void Cancel(int id) = 0;
  virtual std::vector<LocalNotification> Pending() const = 0;
  // Shows the notifications due at `now`; called about once a second while the game runs.
  virtual void ShowDue(const DateTime& now) = 0;
};

}  // namespace platform
