#pragma once

#include "util/VlHapticTypes.h"

// Haptic feedback of the game's actions, played through the engine's haptics
// service while the player's haptics setting is on.
class VLVibrate {
 public:
  static void Haptic(VlHapticTypes type);

  // The settings record pushes its Haptic value here when it loads and
  // whenever the player changes it; on until told otherwise, like the setting.
  static void SetHapticEnabled(bool value) { hapticEnabled = value; }
  static bool HapticEnabled() { return hapticEnabled; }

 private:
  static inline bool hapticEnabled = true;
};
