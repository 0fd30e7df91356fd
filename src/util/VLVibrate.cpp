/*
 * Turns a haptic type into the engine's pattern and plays it, but only when the player's setting
 * is on, the type has a pattern and an engine is current. A request that misses one of these ends
 * quietly.
 */
#include "util/VLVibrate.h"

#include "platform/core/Engine.h"
#include "platform/services/Haptics.h"

namespace {

// Returns false without writing pattern when there is nothing to play, so the caller must test the
// result before reading it.
bool ToPattern(VlHapticTypes type, platform::HapticPattern& pattern) {
  using platform::HapticPattern;
  switch (type) {
    case VlHapticTypes::Selection:
      pattern = HapticPattern::Selection;
      return true;
    case VlHapticTypes::Success:
      pattern = HapticPattern::Success;
      return true;
    case VlHapticTypes::Warning:
      pattern = HapticPattern::Warning;
      return true;
    case VlHapticTypes::Failure:
      pattern = HapticPattern::Failure;
      return true;
    case VlHapticTypes::LightImpact:
      pattern = HapticPattern::LightImpact;
      return true;
    case VlHapticTypes::MediumImpact:
      pattern = HapticPattern::MediumImpact;
      return true;
    case VlHapticTypes::HeavyImpact:
      pattern = HapticPattern::HeavyImpact;
      return true;
    case VlHapticTypes::RigidImpact:
      pattern = HapticPattern::RigidImpact;
      return true;
    case VlHapticTypes::SoftImpact:
      pattern = HapticPattern::SoftImpact;
      return true;
    case VlHapticTypes::None:
      return false;
  }
  // Reached by a number cast to the enum that matches no enumerator, for example 12; it is then
  // treated like None.
  return false;
}

}  // namespace

void VLVibrate::Haptic(VlHapticTypes type) {
  if (!hapticEnabled) return;
  platform::HapticPattern pattern;
  if (!ToPattern(type, pattern)) return;
  if (platform::Engine* engine = platform::Engine::Current()) engine->GetModule<platform::Haptics>().Play(pattern);
}
