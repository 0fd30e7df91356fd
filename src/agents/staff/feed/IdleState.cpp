#include "agents/staff/feed/IdleState.h"

#include "agents/staff/feed/FeedStaffController.h"
#include "core/FeedTask.h"
#include "core/GameplayManager.h"
#include "items/ItemContainer.h"

namespace Tamberlin::Staff::Feed {

void IdleState::OnEnter() {
  FeedStaffController& feeder = Context();
  if (const ItemContainer* hands = feeder.ItemContainer(); hands != nullptr && !hands->IsEmpty()) {
    ChangeState(FeedStaffStateType::DiscardHand);
    return;
  }
  if (feeder.IsStandbyRequested) {
    ChangeState(FeedStaffStateType::Standby);
    return;
  }
  feeder.MoveToIdlePoint();
  if (GameplayManager* hub = GameplayManager::Instance()) {
    feedStaffNeededSubscription = hub->FeedStaffNeededObservable().Subscribe([this] { CheckTask(); });
  }
  CheckTask();
}

void IdleState::CheckTask() {
  FeedStaffController& feeder = Context();
  // A signal may arrive while this state is on its way out.
  if (Machine().CurrentState() != this) return;
  if (!feeder.GetNewTask()) return;
  // Claimed before any other query runs, so no other feeder gets the enclosure.
  feeder.CurrentTask()->ClaimTask();
  ChangeState(FeedStaffStateType::MoveToFoodStorage);
}

void IdleState::Update() {}

void IdleState::OnExit() { feedStaffNeededSubscription.Dispose(); }

void IdleState::OnDestroy() { feedStaffNeededSubscription.Dispose(); }

}  // namespace Tamberlin::Staff::Feed
