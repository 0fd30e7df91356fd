#include "agents/staff/fisher/FishingState.h"

#include "agents/IFishingSite.h"
#include "core/IItemSource.h"
#include "core/IFishingTaskSite.h"
#include "items/ItemContainer.h"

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
  if (basket == nullptr) return;
  fishContainerStateSubscription = basket->ObservableState()
                                       .Observe()
                                       .Throttle(FullBasketSettleTime)
                                       .Where([](ItemContainer::ContainerState state) {
                                         return state == ItemContainer::ContainerState::Full;
                                       })
                                       .Subscribe([this] {
                                         Context().LeaveCurrentTask();
                                         ChangeState(FisherStaffStateType::Idle);
                                       });
}

void FishingState::OnDestroy() {
  fishContainerStateSubscription.Dispose();
  Context().LeaveCurrentTask();
}

}  // namespace Tamberlin::Staff::Fisher
