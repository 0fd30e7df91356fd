/*
 * Orders the walk on entry and watches it in Update: arrival leads to CollectPoo, while a lost
 * task or site leads back to Idle.
 */
#include "agents/staff/cleanpoo/MoveToZooSiteState.h"

#include "agents/staff/cleanpoo/CleanPooStaffController.h"
#include "core/CleanPooTask.h"

namespace Tamberlin::Staff::CleanPoo {

void MoveToZooSiteState::OnEnter() { Context().MoveToZooSite(); }

void MoveToZooSiteState::Update() {
  CleanPooStaffController& cleaner = Context();
  const CleanPooTask* task = cleaner.CurrentTask();
  // Tested before arrival; the task is left first because Idle may ask for a new one on entry.
  if (task == nullptr || task->TargetZooSite() == nullptr) {
    cleaner.LeaveCurrentTask();
    ChangeState(CleanPooStaffStateType::Idle);
    return;
  }
  if (cleaner.IsDestinationReached()) ChangeState(CleanPooStaffStateType::CollectPoo);
}

void MoveToZooSiteState::OnExit() {}
void MoveToZooSiteState::OnDestroy() {}

}  // namespace Tamberlin::Staff::CleanPoo
