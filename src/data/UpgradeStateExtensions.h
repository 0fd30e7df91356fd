#pragma once

#include <memory>

#include "data/UpgradeConfig.h"
#include "data/UpgradeState.h"

namespace Tamberlin::Data {

// Creating and advancing upgrade states against their tables.
class UpgradeStateExtensions {
 public:
  // Level 0, priced for level 1 (0 when the table has fewer than two entries).
  static std::shared_ptr<UpgradeState> CreateDefaultFrom(const UpgradeConfig& config);
  // One level up, priced for the next; false and unchanged at the last level.
  // Takes no money: the caller subtracts NextUpgradePrice first.
  static bool TryUgrade(UpgradeState& state, const UpgradeConfig& config);
};

}  // namespace Tamberlin::Data
