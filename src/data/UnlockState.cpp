/*
 * Registers the unlock flag and the price under their member names.
 */
#include "data/UnlockState.h"

namespace Tamberlin::Data {

void UnlockState::Describe(platform::Fields<UnlockState>& f) {
  f.Add("Unlocked", &UnlockState::Unlocked).Add("UnlockPrice", &UnlockState::UnlockPrice);
}

}  // namespace Tamberlin::Data
