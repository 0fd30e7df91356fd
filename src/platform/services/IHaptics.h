#pragma once

namespace platform {

// The device's named haptic patterns.
enum class HapticPattern {
  Selection,
  Success,
  Warning,
  Failure,
  LightImpact,
  MediumImpact,
  HeavyImpact,
  RigidImpact,
  SoftImpact,
};

// A haptics backend: plays a pattern, or a rumble standing in for it. Never a
// plain long vibration.
class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void Play(HapticPattern pattern) = 0;
};

}  // namespace platform
