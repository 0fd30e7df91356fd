/*
 * Registers the current level and the next price, the two values TryUgrade advances together.
 */
#include "data/UpgradeState.h"

namespace Tamberlin::Data {

void UpgradeState::Describe(platform::Fields<UpgradeState>& f) {
  f.Add("CurrentUpgradeLevel", &UpgradeState::CurrentUpgradeLevel)
      .Add("NextUpgradePrice", &UpgradeState::NextUpgradePrice);
}

}  // namespace Tamberlin::Data
