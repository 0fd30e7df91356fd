// The zone hub's side of the buffs: what an applied or removed buff changes.
#include "core/GameplayManager.h"
#include "data/BuffInfo.h"
#include "platform/core/Random.h"

void GameplayManager::OnBuffStateChanged(const BuffInfo& buffInfo) {
  if (buffInfo.AppliedState) {
    OnBuffApplied(buffInfo.BuffType);
  } else {
    OnBuffRemoved(buffInfo.BuffType);
  }
}

void GameplayManager::OnBuffApplied(BuffType type) {
  switch (type) {
    case BuffType::StaffSpeedup:
      BuffStaffSpeedupState = true;
      break;
    case BuffType::XIncome:
      BuffXIncomeState = true;
      break;
    case BuffType::VisitorPeakHour:
      BuffPeakHourState = true;
      // 2, 3 or 4 groups at once, as many as there is room for.
      if (!IsDestroying()) TrySpawnGroupOfVisitors(platform::Random::Range(2, 5));
      break;
  }
  if (data != nullptr) data->OnBuffApplied(type);
}

void GameplayManager::OnBuffRemoved(BuffType type) {
  switch (type) {
    case BuffType::StaffSpeedup:
      BuffStaffSpeedupState = false;
      break;
    case BuffType::XIncome:
      BuffXIncomeState = false;
      break;
    case BuffType::VisitorPeakHour:
      BuffPeakHourState = false;
      break;
  }
  // At teardown the saved record may be gone already.
  if (data != nullptr) data->OnBuffRemoved(type);
}
