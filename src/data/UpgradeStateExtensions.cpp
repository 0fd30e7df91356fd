#include "data/UpgradeStateExtensions.h"

namespace Tamberlin::Data {

std::shared_ptr<UpgradeState> UpgradeStateExtensions::CreateDefaultFrom(const UpgradeConfig& config) {
  auto state = std::make_shared<UpgradeState>();
  state->CurrentUpgradeLevel = 0;
  state->NextUpgradePrice = config.EntryCount() >= 2 ? config.PriceAtLevel(1) : 0;
  return state;
}

bool UpgradeStateExtensions::TryUgrade(UpgradeState& state, const UpgradeConfig& config) {
  if (state.CurrentUpgradeLevel + 1 >= config.EntryCount()) return false;
  state.CurrentUpgradeLevel += 1;
  const int next = state.CurrentUpgradeLevel + 1;
  state.NextUpgradePrice = next < config.EntryCount() ? config.PriceAtLevel(next) : 0;
  return true;
}

}  // namespace Tamberlin::Data
