#pragma once

#include "core/Relay.h"
#include "platform/core/Math.h"
#include "platform/rx/Disposable.h"
#include "util/Singleton.h"

// The session's event relays, alive for the whole run of the app.
class EventGlobalManager : public Singleton<EventGlobalManager> {
 public:
  static constexpr float TickInterval = 1.0f;

  Relay<> OnChangeName;
  Relay<> OnFinishLoadScene;  // at the end of every scene load
  Relay<> OnGameInited;       // near the end of the launch sequence
  Relay<> OnStartLoadScene;   // when a scene load is requested
  Relay<> OnUpdateSetting;    // settings changed: graphic quality, volumes
  Relay<bool> OnMoneyChange;  // the session added or spent money (false: refused, or no zone)
  Relay<> OnEverySecondTick;  // once per second of game time
  Relay<platform::Vector3> OnCollectKey;

 protected:
  void Start() override;

 private:
  platform::rx::Disposable tick;
};
