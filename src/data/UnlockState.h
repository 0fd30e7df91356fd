#pragma once

#include "platform/data/Fields.h"

namespace Tamberlin::Data {

// Whether an entity is unlocked and what is still to pay (0 when free).
struct UnlockState {
  bool Unlocked = false;
  int UnlockPrice = 0;

  friend bool operator==(const UnlockState&, const UnlockState&) = default;
  static void Describe(platform::Fields<UnlockState>& f);
};

}  // namespace Tamberlin::Data
