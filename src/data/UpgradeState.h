#pragma once

#include "platform/data/Fields.h"

namespace Tamberlin::Data {

// The saved level of one upgrade table. Shared by reference: the record that
// owns it and the purchase infos that read it see the same levels.
struct UpgradeState {
  int CurrentUpgradeLevel = 0;  // index into the table
  int NextUpgradePrice = 0;     // 0 when no further level exists

  static void Describe(platform::Fields<UpgradeState>& f);
};

}  // namespace Tamberlin::Data
