#pragma once

#include <memory>

#include "platform/core/Engine.h"
#include "platform/services/ILocalNotifications.h"

namespace platform {

// The engine's local-notification service: Engine::GetModule<LocalNotifications>().
// Starts with the in-memory null backend; the game installs the desktop one.
// While the engine runs it asks the backend once a second (unscaled) to
// show what has come due.
class LocalNotifications : public EngineModule {
 public:
  static constexpr float PollInterval = 1.0f;

  explicit LocalNotifications(Engine& engine);
  ~LocalNotifications() override;

  ILocalNotifications& Backend() { return *backend; }
  // nullptr puts the null backend back.
  void SetBackend(std::unique_ptr<ILocalNotifications> value);

  void RegisterChannel(const NotificationChannel& channel) { backend->RegisterChannel(channel); }
  int Schedule(const LocalNotification& notification) { return backend->Schedule(notification); }
  void Cancel(int id) { backend->Cancel(id); }
  std::vector<LocalNotification> Pending() const { return backend->Pending(); }

 private:
  void Poll();

  Engine& engine;
  std::unique_ptr<ILocalNotifications> backend;
  Engine::HookId hook = 0;
  double nextPoll = 0.0;
};

}  // namespace platform
