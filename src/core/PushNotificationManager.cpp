/*
 * Turns on local notifications and schedules or cancels them through the engine's notification
 * module. StartRequest leads through RequestAuthorization to channel registration, which sets
 * EnablePN in the session settings; ScheduleNotification refuses to work until that flag is set.
 * The settings also map each notification type to the id CancelNotification needs.
 */
#include "core/PushNotificationManager.h"

#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/data/DateTime.h"
#include "platform/services/LocalNotifications.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "util/VLDebug.h"

namespace {

// Looked up on each call and null when there is no current engine, so callers test the result
// before using it.
platform::LocalNotifications* Service() {
  platform::Engine* engine = platform::Engine::Current();
  return engine != nullptr ? &engine->GetModule<platform::LocalNotifications>() : nullptr;
}

}  // namespace

void PushNotificationManager::StartRequest() {
  GameManager* session = GameManager::Instance();
  if (session == nullptr) return;
  // Saved before the request goes on, so the record that it was made does not depend on the later
  // steps.
  session->Setting().RequestedPN = true;
  session->SaveData();
  RequestAuthorization();
}

void PushNotificationManager::RequestAuthorization() {
  RequestNotificationChannelForAndroid();
  VLDebug::Log("PSN >Request for Push Notification");
}

void PushNotificationManager::RequestNotificationChannelForAndroid() {
  if (platform::LocalNotifications* service = Service()) {
    service->RegisterChannel({ChannelId, ChannelName, ChannelDescription, ChannelImportanceHigh});
  }
  GameManager* session = GameManager::Instance();
  if (session == nullptr) return;
  // Must be set before the reminder setup below, since ScheduleNotification returns early while it
  // is false.
  session->Setting().EnablePN = true;
  session->SaveData();
  session->SetupRemindOfflinePushNotification();
}

void PushNotificationManager::ScheduleNotification(PushNotificationType type, const std::string& content, int timer) {
  GameManager* session = GameManager::Instance();
  platform::LocalNotifications* service = Service();
  if (session == nullptr || service == nullptr || !session->Setting().EnablePN) return;
  VLDebug::Log("PSN >Set Notification: " + content + " - After " + std::to_string(timer) + " secs");
  platform::LocalNotification notification;
  notification.channel = ChannelId;
  notification.text = content;
  notification.smallIcon = SmallIcon;
  notification.largeIcon = LargeIcon;
  // The timer counts seconds from now, so 3600 fires in an hour.
  notification.fireTime = platform::DateTime::Now().AddSeconds(timer);
  const int id = service->Schedule(notification);
  auto& ids = session->Setting().AndroidPNIndexesV2;
  if (ids.find(type) == ids.end()) {
    ids[type] = id;
    session->SaveData();
  }
}

void PushNotificationManager::CancelNotification(PushNotificationType type) {
  GameManager* session = GameManager::Instance();
  if (session == nullptr) return;
  auto& ids = session->Setting().AndroidPNIndexesV2;
  const auto it = ids.find(type);
  if (it == ids.end()) return;
  // The id is read through the iterator, so the erase has to come after this.
  if (platform::LocalNotifications* service = Service()) service->Cancel(it->second);
  ids.erase(it);
}
