/*
 * Holds scheduled notifications in a pending list until they are cancelled or ShowDue moves them
 * to the shown list, which stands in for display.
 */
#pragma once

#include <algorithm>
#include <vector>

#include "platform/services/ILocalNotifications.h"

namespace platform {

// Keeps notifications in memory and shows nothing: for tests and runs
// without a data folder. Due notifications move to Shown().
class NullLocalNotifications : public ILocalNotifications {
 public:
  void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
  int Schedule(const LocalNotification& notification) override {
    LocalNotification copy = notification;
    // The caller's id is overwritten. Ids count up from 1 and are not reused after a cancel.
    copy.id = nextId++;
    pending.push_back(copy);
    return copy.id;
  }
  void Cancel(int id) override {
    std::erase_if(pending, [id](const LocalNotification& n) { return n.id == id; });
  }
  std::vector<LocalNotification> Pending() const override { return pending; }
  void ShowDue(const DateTime& now) override {
    for (auto it = pending.begin(); it != pending.end();) {
      // A fire time equal to now is already due.
      if (it->fireTime < now || it->fireTime == now) {
        shown.push_back(*it);
        // erase returns the element after the removed one, so the loop must not advance here as
        // well.
        it = pending.erase(it);
      } else {
        ++it;
      }
    }
  }

  const std::vector<NotificationChannel>& Channels() const { return channels; }
  const std::vector<LocalNotification>& Shown() const { return shown; }

 private:
  std::vector<NotificationChannel> channels;
  std::vector<LocalNotification> pending;
  std::vector<LocalNotification> shown;
  int nextId = 1;
};

}  // namespace platform
