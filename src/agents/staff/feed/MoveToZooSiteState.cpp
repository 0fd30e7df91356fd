#include "agents/staff/feed/MoveToZooSiteState.h"

#include "agents/staff/feed/FeedStaffController.h"
#include "core/FeedTask.h"

namespace Tamberlin::Staff::Feed {

void MoveToZooSiteState::OnEnter() { Context().MoveToZooSite(); }

void MoveToZooSiteState::Update() {
  FeedStaffController& feeder = Context();
  const FeedTask* task = feeder.CurrentTask();
  if (task == nullptr || task->TargetZooSite() == nullptr) {
    // The enclosure went away: the food goes to the bin from Idle.
    feeder.LeaveCurrentTask();
    ChangeState(FeedStaffStateType::Idle);
    return;
  }
  if (feeder.IsDestinationReached()) ChangeState(FeedStaffStateType::LoadFood);
}

void MoveToZooSiteState::OnExit() {}
void MoveToZooSiteState::OnDestroy() {}

}  // namespace Tamberlin::Staff::Feed
