/*
 * Holds a fisher between shifts: a standby request wins, otherwise it walks to its post and
 * listens, and a claimed task sends it to the pier.
 */
#include "agents/staff/fisher/IdleState.h"

#include "core/FishingTask.h"
#include "core/GameplayManager.h"
#include "platform/nav/NavMeshAgent.h"

namespace Tamberlin::Staff::Fisher {

void IdleState::OnEnter() {
  if (Context().IsStandbyRequested) {
    ChangeState(FisherStaffStateType::Standby);
    return;
  }
  heldOff = 0.0f;
  settled = false;
  Context().MoveToIdlePoint();
  if (GameplayManager* hub = GameplayManager::Instance()) {
    fisherStaffNeededSubscription = hub->FisherStaffNeededObservable().Subscribe([this] { CheckForTask(); });
  }
  CheckForTask();
}

void IdleState::Update() {
  if (settled || !Context().IsAtSharedPoint(heldOff)) return;
  settled = true;
  if (platform::NavMeshAgent* agent = Context().Agent()) agent->ResetPath();
}

void IdleState::CheckForTask() {
  // After the state has been left, another call would fetch a second task and overwrite the one
  // already claimed.
  if (Machine().CurrentState() != this) return;
  if (!Context().GetNewTask()) return;
  Context().CurrentTask()->ClaimTask();
  ChangeState(FisherStaffStateType::MoveToFishingSite);
}

}  // namespace Tamberlin::Staff::Fisher
