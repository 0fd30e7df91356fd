#pragma once

#include <string>

#include "data/PushNotificationType.h"
#include "util/Singleton.h"

// Local notifications of the session: asks once for permission, registers
// the game's channel and keeps one scheduled notification per kind, whose id
// the settings record remembers across launches.
class PushNotificationManager : public Singleton<PushNotificationManager> {
 public:
  static constexpr const char* ChannelId = "GameNotification";
  static constexpr const char* ChannelName = "Vellmor Channel";
  static constexpr const char* ChannelDescription = "Generic notifications";
  static constexpr int ChannelImportanceHigh = 4;
  static constexpr const char* SmallIcon = "icon_0";
  static constexpr const char* LargeIcon = "icon_1";

  void StartRequest();
  void RequestAuthorization();
  void RequestNotificationChannelForAndroid();
  // Nothing happens while the channel is not registered.
  void ScheduleNotification(PushNotificationType type, const std::string& content, int timer);
  void CancelNotification(PushNotificationType type);
};
