#pragma once

#include "platform/data/Fields.h"

// Session settings read by the game manager.
struct GameConfig {
  int MaxOfflineRemindMinute = 720;  // base of the come-back notification delay

  static void Describe(platform::Fields<GameConfig>& f);
};
