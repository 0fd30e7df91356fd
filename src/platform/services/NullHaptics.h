#pragma once

#include <vector>

#include "platform/services/IHaptics.h"

namespace platform {

// The desktop and headless backend: feels nothing, remembers every pattern
// asked for so tests can check them.
class NullHaptics : public IHaptics {
 public:
  void Play(HapticPattern pattern) override { played.push_back(pattern); }
  const std::vector<HapticPattern>& Played() const { return played; }
  void Clear() { played.clear(); }

 private:
  std::vector<HapticPattern> played;
};

}  // namespace platform
