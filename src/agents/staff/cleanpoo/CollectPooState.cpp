/*
 * Does the whole pickup on entry: poo moves from the site's container to the cleaner's hands, the
 * task is left and the next state is chosen, so Update has no work.
 */
#include "agents/staff/cleanpoo/CollectPooState.h"

#include "agents/staff/cleanpoo/CleanPooStaffController.h"
#include "core/CleanPooTask.h"
#include "core/IZooSite.h"
#include "items/ItemContainer.h"

namespace Tamberlin::Staff::CleanPoo {

void CollectPooState::OnEnter() {
  CleanPooStaffController& cleaner = Context();
  const CleanPooTask* task = cleaner.CurrentTask();
  IZooSite* site = task != nullptr ? task->TargetZooSite() : nullptr;
  ItemContainer* poo = site != nullptr ? site->PooContainer() : nullptr;
  ItemContainer* hands = cleaner.ItemContainer();
  // Stays Idle when the task, site or either container is missing; only a transfer leads to
  // DiscardHand.
  CleanPooStaffStateType next = CleanPooStaffStateType::Idle;
  // Someone else may have cleaned up already: then straight back to Idle.
  if (poo != nullptr && hands != nullptr && !poo->IsEmpty()) {
    StaffController::TransferItems(*poo, *hands, ItemType::Any);
    next = CleanPooStaffStateType::DiscardHand;
  }
  // Comes after the transfer, as the site was reached through the task, and before the change, as
  // Idle may take a new task on entry.
  cleaner.LeaveCurrentTask();
  ChangeState(next);
}

void CollectPooState::Update() {}
void CollectPooState::OnExit() {}
void CollectPooState::OnDestroy() {}

}  // namespace Tamberlin::Staff::CleanPoo
