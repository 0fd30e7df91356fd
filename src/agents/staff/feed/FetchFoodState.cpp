/*
 * Fills the feeder's hands from the task's food source, or gives up after a timeout. Entry resets
 * the flag and the timer and subscribes to the container's state; the callback transfers food and
 * sets foodFetched, which Update turns into the change to MoveToZooSite. If time runs out first,
 * Update leaves the task and returns to Idle.
 */
#include "agents/staff/feed/FetchFoodState.h"

#include "agents/staff/feed/FeedStaffController.h"
#include "core/FeedTask.h"
#include "core/IItemSource.h"
#include "data/StaffConfig.h"
#include "items/ItemContainer.h"
#include "platform/core/Time.h"

namespace Tamberlin::Staff::Feed {

void FetchFoodState::OnEnter() {
  FeedStaffController& feeder = Context();
  foodFetched = false;
  waitTimer = feeder.Config() != nullptr ? feeder.Config()->FoodFetchTimeoutDuration : 0.0f;
  const FeedTask* task = feeder.CurrentTask();
  IItemSource* source = task != nullptr ? task->FoodSource() : nullptr;
  ItemContainer* container = source != nullptr ? source->ItemContainer() : nullptr;
  // With nothing to subscribe to, Update lets the timer run out and then leaves the task.
  if (container == nullptr) return;
  // Replays: a source with food gives it at once.
  foodStorageStateSubscription =
      container->ObservableState().Observe().Subscribe([this, &feeder](ItemContainer::ContainerState state) {
        // Once foodFetched is set, later signals take nothing more.
        if (state == ItemContainer::ContainerState::Empty || foodFetched) return;
        // Looked up again instead of captured, as the callback can run long after entry, when the
        // task may be gone.
        const FeedTask* current = feeder.CurrentTask();
        IItemSource* from = current != nullptr ? current->FoodSource() : nullptr;
        ItemContainer* fromContainer = from != nullptr ? from->ItemContainer() : nullptr;
        ItemContainer* hands = feeder.ItemContainer();
        if (fromContainer == nullptr || hands == nullptr) return;
        StaffController::TransferItems(*fromContainer, *hands, ItemType::Any);
        // Sets only a flag, because the replay can run this inside Subscribe, before the
        // subscription field is assigned. A state change here would let OnExit dispose the field
        // too early.
        foodFetched = true;
      });
}

void FetchFoodState::Update() {
  FeedStaffController& feeder = Context();
  // Tested before the timer, so food that came just as time ran out still counts.
  if (foodFetched) {
    ChangeState(FeedStaffStateType::MoveToZooSite);
    return;
  }
  if (waitTimer <= 0.0f) {
    feeder.LeaveCurrentTask();
    ChangeState(FeedStaffStateType::Idle);
    return;
  }
  waitTimer -= platform::Time::deltaTime();
}

void FetchFoodState::OnExit() { foodStorageStateSubscription.Dispose(); }

void FetchFoodState::OnDestroy() { foodStorageStateSubscription.Dispose(); }

}  // namespace Tamberlin::Staff::Feed
