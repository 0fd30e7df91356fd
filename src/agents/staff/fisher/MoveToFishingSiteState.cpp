/*
 * Takes the fisher to its claimed site and starts Fishing on arrival, or falls back to Idle if the
 * site is gone.
 */
#include "agents/staff/fisher/MoveToFishingSiteState.h"

#include "core/IFishingTaskSite.h"

namespace Tamberlin::Staff::Fisher {

void MoveToFishingSiteState::OnEnter() {
  IFishingTaskSite* site = Context().CurrentTaskSite();
  if (site == nullptr) {
    // The pier went away between the claim and now.
    Context().LeaveCurrentTask();
    ChangeState(FisherStaffStateType::Idle);
    return;
  }
  Context().MoveToPointAndRotate(site->FisherStandPoint());
}

void MoveToFishingSiteState::Update() {
  // Tested before arrival, so that a site lost on the way does not lead into Fishing.
  if (Context().CurrentTaskSite() == nullptr) {
    Context().LeaveCurrentTask();
    ChangeState(FisherStaffStateType::Idle);
    return;
  }
  if (Context().IsDestinationReached()) ChangeState(FisherStaffStateType::Fishing);
}

}  // namespace Tamberlin::Staff::Fisher
