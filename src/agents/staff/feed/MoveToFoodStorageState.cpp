#include "agents/staff/feed/MoveToFoodStorageState.h"

#include "agents/staff/feed/FeedStaffController.h"
#include "core/FeedTask.h"

namespace Tamberlin::Staff::Feed {

void MoveToFoodStorageState::OnEnter() {
  heldOff = 0.0f;
  Context().MoveToFoodStorageSite();
}

void MoveToFoodStorageState::Update() {
  FeedStaffController& feeder = Context();
  const FeedTask* task = feeder.CurrentTask();
  // The source or the enclosure went away on the way: nothing left to do.
  if (task == nullptr || task->FoodSource() == nullptr || task->TargetZooSite() == nullptr) {
    feeder.LeaveCurrentTask();
    ChangeState(FeedStaffStateType::Idle);
    return;
  }
  if (feeder.IsAtSharedPoint(heldOff)) ChangeState(FeedStaffStateType::FetchFood);
}

void MoveToFoodStorageState::OnExit() {}
void MoveToFoodStorageState::OnDestroy() {}

}  // namespace Tamberlin::Staff::Feed
