/*
 * Empties the feeder's hands into the enclosure's trough when the trough reports a state other
 * than Full, then gives the task up. The subscription made on entry does the transfer and sets
 * foodLoaded, while Update polls that flag and runs the timeout, so the change of state happens in
 * Update and not inside the callback.
 */
#include "agents/staff/feed/LoadFoodState.h"

#include "agents/staff/feed/FeedStaffController.h"
#include "core/FeedTask.h"
#include "core/IZooSite.h"
#include "data/StaffConfig.h"
#include "items/ItemContainer.h"
#include "platform/core/Time.h"

namespace Tamberlin::Staff::Feed {

void LoadFoodState::OnEnter() {
  FeedStaffController& feeder = Context();
  foodLoaded = false;
  // Without a config the wait is 0, so the first Update leaves whether or not food was loaded.
  waitTimer = feeder.Config() != nullptr ? feeder.Config()->FoodLoadTimeoutDuration : 0.0f;
  const FeedTask* task = feeder.CurrentTask();
  IZooSite* site = task != nullptr ? task->TargetZooSite() : nullptr;
  ItemContainer* trough = site != nullptr ? site->FoodContainer() : nullptr;
  if (trough == nullptr) return;
  // Replays: a trough with room takes the food at once.
  foodContainerStateSubscription =
      trough->ObservableState().Observe().Subscribe([this, &feeder](ItemContainer::ContainerState state) {
        if (state == ItemContainer::ContainerState::Full || foodLoaded) return;
        // Looked up again because this can run well after OnEnter, when the task or enclosure may
        // be gone.
        const FeedTask* current = feeder.CurrentTask();
        IZooSite* target = current != nullptr ? current->TargetZooSite() : nullptr;
        ItemContainer* to = target != nullptr ? target->FoodContainer() : nullptr;
        ItemContainer* hands = feeder.ItemContainer();
        if (to == nullptr || hands == nullptr) return;
        StaffController::TransferItems(*hands, *to, to->ItemType());
        foodLoaded = true;
      });
}

void LoadFoodState::Update() {
  FeedStaffController& feeder = Context();
  // Leftovers are found by the next Idle entry, which sends the feeder to the bin.
  if (foodLoaded || waitTimer <= 0.0f) {
    feeder.LeaveCurrentTask();
    ChangeState(FeedStaffStateType::Idle);
    return;
  }
  waitTimer -= platform::Time::deltaTime();
}

void LoadFoodState::OnExit() { foodContainerStateSubscription.Dispose(); }

void LoadFoodState::OnDestroy() { foodContainerStateSubscription.Dispose(); }

}  // namespace Tamberlin::Staff::Feed
