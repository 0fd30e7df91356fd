#include "data/UpgradeStateExtensions.h"

#include <algorithm>

namespace Tamberlin::Data {

std::shared_ptr<UpgradeState> UpgradeStateExtensions::CreateDefaultFrom(const UpgradeConfig& config) {
  auto state = std::make_shared<UpgradeState>();
  state->CurrentUpgradeLevel = 0;
  state->NextUpgradePrice = config.EntryCount() >= 2 ? config.PriceAtLevel(1) : 0;
  return state;
}

bool UpgradeStateExtensions::TryUgrade(UpgradeState& state, const UpgradeConfig& config) {
  // A damaged save may hold a level below the table: it counts as the first level.
  const int level = std::max(state.CurrentUpgradeLevel, 0);
  if (level + 1 >= config.EntryCount()) return false;
  state.CurrentUpgradeLevel = level + 1;
  const int next = state.CurrentUpgradeLevel + 1;
  state.NextUpgradePrice = next < config.EntryCount() ? config.PriceAtLevel(next) : 0;
  return true;
}

}  // namespace Tamberlin::Data
