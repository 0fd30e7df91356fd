/*
 * Sells upgrade levels one after another through an UnlockInteractRegion, using the table and
 * state that subclasses supply. CheckUpgradeState destroys the object when no level is left, or
 * else waits for the required progress; OnGatePassed opens the sale and stores each remaining
 * price; OnUpgradePurchased saves and starts the cycle again. A subclass must raise the level
 * before calling the base OnUpgradePurchased, or the same level would be offered again.
 */
#include "player/UpgradeRegion.h"

#include <algorithm>

#include "core/GameplayManager.h"
#include "data/GameplayData.h"
#include "data/UpgradeConfig.h"
#include "data/UpgradeState.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/data/Fields.h"
#include "player/UnlockInteractRegion.h"

void UpgradeRegion::Describe(platform::Fields<UpgradeRegion>& f) {
  f.Add("unlockInteractRegion", &UpgradeRegion::unlockInteractRegion).Add("labelRoot", &UpgradeRegion::labelRoot);
}

void UpgradeRegion::Awake() {
  if (UnlockInteractRegion* region = unlockInteractRegion.Get()) region->ToggleVisibility(false);
  ShowLabel(false);
}

void UpgradeRegion::ShowLabel(bool visible) {
  if (platform::GameObject* label = labelRoot.Get()) label->SetActive(visible);
}

// Not done in Awake, where subclasses such as StaffUpgradeRegion are still fetching the data their
// getters return.
void UpgradeRegion::Start() { CheckUpgradeState(); }

void UpgradeRegion::OnDestroy() {
  purchaseStateSubscription.Dispose();
  progressUnlockSubscription.Dispose();
}

// With 5 entries, levels 0 to 3 have a next level and 4 is the last; a negative level counts as 0.
bool UpgradeRegion::CanUpgrade() const {
  const UpgradeConfig* table = GetUpgradeConfig();
  const Tamberlin::Data::UpgradeState* state = GetUpgradeState();
  if (table == nullptr || state == nullptr) return false;
  // A save made with a longer table may hold a level past this one's end.
  return std::max(state->CurrentUpgradeLevel, 0) < table->EntryCount() - 1;
}

ProgressUnlockInfo UpgradeRegion::GetUpgradeProgressUnlockInfo() const {
  const UpgradeConfig* table = GetUpgradeConfig();
  const Tamberlin::Data::UpgradeState* state = GetUpgradeState();
  GameplayManager* hub = GameplayManager::Instance();
  if (table == nullptr || state == nullptr || hub == nullptr) return {};
  const int level = std::max(state->CurrentUpgradeLevel, 0);
  // A level past the end of the list has no gate of its own and gets the default
  // ProgressUnlockInfo, as does an ID of 0.
  if (level >= static_cast<int>(table->upgradeUnlockIDs.size())) return {};
  const int id = table->upgradeUnlockIDs[static_cast<size_t>(level)].Value.Value();
  return id == 0 ? ProgressUnlockInfo{} : hub->Config().ProgressUnlockConfig.GetProgressUnlockInfo(id);
}

void UpgradeRegion::CheckUpgradeState() {
  selling = false;
  // Both subscriptions belong to the level just handled; left alive, an old gate or price stream
  // could act on the next one.
  progressUnlockSubscription.Dispose();
  purchaseStateSubscription.Dispose();
  if (!CanUpgrade()) {
    if (GetUpgradeConfig() == nullptr || GetUpgradeState() == nullptr)
      platform::Log::Warning("the upgrade region '" + gameObject().Name() + "' has no upgrade table in this zone");
    platform::Destroy(gameObject());
    return;
  }
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  const int required = GetUpgradeProgressUnlockInfo().RequiredProgressLevel;
  progressUnlockSubscription = hub->Data()
                                   .UnlockProgressObservable()
                                   .First([required](int level) { return level >= required; })
                                   .Subscribe([this] { OnGatePassed(); });
}

void UpgradeRegion::OnGatePassed() {
  UnlockInteractRegion* region = unlockInteractRegion.Get();
  Tamberlin::Data::UpgradeState* state = GetUpgradeState();
  if (region == nullptr || state == nullptr) return;
  selling = true;
  ShowLabel(true);
  if (state->NextUpgradePrice <= 0) {
    // A damaged save must not hand out a level for nothing: price it from the table.
    if (const UpgradeConfig* table = GetUpgradeConfig())
      state->NextUpgradePrice = table->PriceAtLevel(std::max(state->CurrentUpgradeLevel, 0) + 1);
  }
  region->ToggleVisibility(true);
  // Subscribed before Initialize, which publishes the starting price at once and, for a price of 0
  // or less, completes at once too.
  purchaseStateSubscription = region->PriceObservable().Subscribe(
      [this](int price) {
        // Kept in the saved state, so a half-paid level keeps its remaining price.
        if (Tamberlin::Data::UpgradeState* current = GetUpgradeState()) current->NextUpgradePrice = price;
      },
      [this] { OnUpgradePurchased(); });
  region->Initialize(state->NextUpgradePrice);
}

void UpgradeRegion::OnUpgradePurchased() {
  selling = false;
  ShowLabel(false);
  if (UnlockInteractRegion* region = unlockInteractRegion.Get()) {
    region->ResetState();
    region->ToggleVisibility(false);
  }
  // Saved before the next check, as that destroys this object once the last level is sold.
  if (GameplayManager* hub = GameplayManager::Instance()) hub->SaveData();
  CheckUpgradeState();
}
