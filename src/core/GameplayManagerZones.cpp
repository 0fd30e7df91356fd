// The zone hub's view of every zone: travel, unlocks, progress, the idle
// clocks and the counts the idle income is made of.
#include <algorithm>

#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "platform/core/Time.h"

// The zone argument is not looked at: each request is granted, and whatever travel follows is up
// to successAction, which runs before this returns.
bool GameplayManager::TryMoveToZone(GameplayScene /*gameplayScene*/, const std::function<void()>& successAction) {
  if (successAction) successAction();
  return true;
}

void GameplayManager::LoadZoneScene(GameplayScene gameplayScene) {
  ToggleJoystickInput(false);
  if (GameManager* session = GameManager::Instance()) session->LoadGameplayScene(gameplayScene, false);
}

void GameplayManager::DoUnlockZone(int zoneIndex) {
  // Only configured zones have a bit to set.
  if (config->GetZoneConfig(zoneIndex) == nullptr) return;
  data->MarkZoneAsUnlocked(zoneIndex);
  // Observers of nextZoneUnlockedState hear only about the next zone. The value is read back from
  // the saved data, so the marking has to come first.
  if (zoneIndex == NextZoneIndex()) nextZoneUnlockedState.SetValue(data->IsZoneUnlocked(zoneIndex));
}

// Animals are summed over the whole zone before dividing, so large enclosures weigh more: 3 of 5
// and 3 of 15 give 6 / 20 = 0.3. A configured enclosure with no saved state still adds its
// capacity.
float GameplayManager::GetZoneProgressValue(int zoneIndex) const {
  const ZoneConfig* zone = config->GetZoneConfig(zoneIndex);
  if (zone == nullptr) return 0.0f;
  int owned = 0;
  int capacity = 0;
  for (const UniqueGuidRef& id : zone->ZooSiteIDs) {
    const auto record = data->LoadZooSiteStateData(id, false);
    if (record.state) owned += record.state->AnimalCount;
    if (const ZooSiteConfig* site = config->Site.GetZooSiteConfig(id.Value.Value())) capacity += site->MaxAnimalCount;
  }
  // A zone without enclosures has nothing left to fill.
  if (capacity <= 0) return 0.0f;
  return static_cast<float>(owned) / static_cast<float>(capacity);
}

// The result is the banked time plus the time since the zone's timestamp: 120 stored and 30
// running give 150 seconds. The subtraction is done in double and narrowed afterwards, which keeps
// short spans exact on a large clock value.
float GameplayManager::GetZoneIdleTime(int zoneIndex) const {
  if (zoneIndex < 0 || zoneIndex >= static_cast<int>(zoneStartIdleTimestamps.size())) return 0.0f;
  const double running =
      platform::Time::unscaledTimeAsDouble() - zoneStartIdleTimestamps[static_cast<size_t>(zoneIndex)];
  return data->GetStoredZoneIdleTime(zoneIndex) + static_cast<float>(running);
}

void GameplayManager::ResetZoneIdleTime(int zoneIndex) {
  if (zoneIndex < 0 || zoneIndex >= static_cast<int>(zoneStartIdleTimestamps.size())) return;
  data->ResetStoredZoneIdleTime(zoneIndex);
  // The timestamp has to move together with the stored part, or the old running time would show up
  // again in the next GetZoneIdleTime.
  zoneStartIdleTimestamps[static_cast<size_t>(zoneIndex)] = platform::Time::unscaledTimeAsDouble();
}

int GameplayManager::GetStaffCount(int zoneIndex) const {
  const ZoneConfig* zone = config->GetZoneConfig(zoneIndex);
  if (zone == nullptr) return 0;
  int count = 0;
  for (const UniqueGuidRef& id : zone->StaffSiteIDs) {
    if (const auto record = data->LoadStaffSiteStateDataPure(id)) count += record->StaffCount;
  }
  return count;
}

// An unlocked enclosure counts even when it holds no animals.
int GameplayManager::GetZooSiteCount(int zoneIndex) const {
  const ZoneConfig* zone = config->GetZoneConfig(zoneIndex);
  if (zone == nullptr) return 0;
  int count = 0;
  for (const UniqueGuidRef& id : zone->ZooSiteIDs) {
    const auto record = data->LoadZooSiteStateData(id, false);
    if (record.state && record.state->SiteUnlockState.Unlocked) ++count;
  }
  return count;
}

// Moves the running time into the stored time without changing the total: 120 + 30 becomes 150 +
// 0. Moving each timestamp to now is what lets this be called repeatedly without counting the same
// seconds twice.
void GameplayManager::BankRunningIdleTime() {
  if (!data) return;
  const double now = platform::Time::unscaledTimeAsDouble();
  for (size_t z = 0; z < zoneStartIdleTimestamps.size(); ++z) {
    // A timestamp ahead of the clock adds nothing instead of taking stored time away.
    const double running = std::max(now - zoneStartIdleTimestamps[z], 0.0);
    data->AddToStoredZoneIdleTime(static_cast<int>(z), static_cast<float>(running));
    zoneStartIdleTimestamps[z] = now;
  }
}

// Each refusal returns false with moneyValue at 0. The idle clock is only read here, so a caller
// that pays the amount out has to reset it separately.
bool GameplayManager::CalculateIdleIncome(int zoneIndex, int& moneyValue) const {
  moneyValue = 0;
  const ZoneConfig* zone = config->GetZoneConfig(zoneIndex);
  if (zone == nullptr || !data->IsZoneUnlocked(zoneIndex)) return false;
  const IdleIncomeConfig& idle = config->IdleIncome;
  const float idleTime = GetZoneIdleTime(zoneIndex);
  if (idleTime < static_cast<float>(idle.IdleTimeMinMax.x)) return false;
  const int staff = GetStaffCount(zoneIndex);
  const int zooSites = GetZooSiteCount(zoneIndex);
  if (staff == 0 || zooSites == 0) return false;
  const float t = std::min(idleTime, static_cast<float>(idle.IdleTimeMinMax.y));
  // With t = 100, 2 staff at 0.1, 3 enclosures at 0.2, a base of 1 and a coefficient of 0.5, this
  // is 0.5 * (100 * 1.2 * 1.6 * 1) = 96.
  const float value = idle.AdjustCoefficient * (t * (idle.staffCountPercentIncrease * static_cast<float>(staff) + 1.0f) *
                                                (idle.zooSiteCountPercentIncrease * static_cast<float>(zooSites) + 1.0f) *
                                                static_cast<float>(idle.BaseRewardAmount));
  // The limits apply before the zone's multiplier: an amount clamped to 500 in a zone with
  // multiplier 3 pays 1500.
  const int amount = std::clamp(static_cast<int>(value), idle.IdleIncomeMinMax.x, idle.IdleIncomeMinMax.y);
  moneyValue = amount * zone->IncomeMultipler;
  return true;
}
