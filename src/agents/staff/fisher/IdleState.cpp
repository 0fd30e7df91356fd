#include "agents/staff/fisher/IdleState.h"

#include "core/FishingTask.h"
#include "core/GameplayManager.h"

namespace Tamberlin::Staff::Fisher {

void IdleState::OnEnter() {
  if (Context().IsStandbyRequested) {
    ChangeState(FisherStaffStateType::Standby);
    return;
  }
  Context().MoveToIdlePoint();
  if (GameplayManager* hub = GameplayManager::Instance()) {
    fisherStaffNeededSubscription = hub->FisherStaffNeededObservable().Subscribe([this] { CheckForTask(); });
  }
  CheckForTask();
}

void IdleState::CheckForTask() {
  if (Machine().CurrentState() != this) return;
  if (!Context().GetNewTask()) return;
  Context().CurrentTask()->ClaimTask();
  ChangeState(FisherStaffStateType::MoveToFishingSite);
}

}  // namespace Tamberlin::Staff::Fisher
