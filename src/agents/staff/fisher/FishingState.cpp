#include "agents/staff/fisher/FishingState.h"

#include "agents/IFishingSite.h"
#include "core/IItemSource.h"
#include "core/IFishingTaskSite.h"
#include "items/ItemContainer.h"
#include "platform/core/Time.h"

namespace Tamberlin::Staff::Fisher {

void FishingState::OnEnter() {
  IFishingSite* pier = Context().CurrentFishingSite();
  if (pier == nullptr || !pier->TryEnter(Context())) {
    // Someone else sits there (the keeper, say): give the task back.
    Context().LeaveCurrentTask();
    ChangeState(FisherStaffStateType::Idle);
    return;
  }
  auto* source = dynamic_cast<IItemSource*>(Context().CurrentTaskSite());
  ItemContainer* basket = source != nullptr ? source->ItemContainer() : nullptr;
  basketFull = false;
  basketStateAge = 0.0f;
  if (basket == nullptr) return;
  // Replays: a basket already full starts the clock at once. Every new
  // publication, even of the same state, starts it again.
  fishContainerStateSubscription = basket->ObservableState().Subscribe([this](ItemContainer::ContainerState state) {
    basketFull = state == ItemContainer::ContainerState::Full;
    basketStateAge = 0.0f;
  });
}

void FishingState::Update() {
  if (!basketFull || fishContainerStateSubscription.IsDisposed()) return;
  basketStateAge += platform::Time::deltaTime();
  if (basketStateAge < FullBasketSettleTime) return;
  fishContainerStateSubscription.Dispose();
  Context().LeaveCurrentTask();
  ChangeState(FisherStaffStateType::Idle);
}

void FishingState::OnDestroy() {
  fishContainerStateSubscription.Dispose();
  Context().LeaveCurrentTask();
}

}  // namespace Tamberlin::Staff::Fisher
