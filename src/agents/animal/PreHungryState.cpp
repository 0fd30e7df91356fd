#include "agents/animal/PreHungryState.h"

#include "core/IZooSite.h"
#include "items/ItemContainer.h"

namespace Tamberlin::Animal {

void PreHungryState::OnEnter() {
  AnimalController& animal = Context();
  IZooSite* site = animal.ContainingZooSite();
  foodAvailableSubscription.Dispose();
  if (ItemContainer* trough = site != nullptr ? site->FoodContainer() : nullptr) {
    // Replays: food already there is reported at once.
    foodAvailableSubscription =
        trough->ObservableState()
            .Observe()
            .Where([](ItemContainer::ContainerState state) { return state != ItemContainer::ContainerState::Empty; })
            .Subscribe([this] {
              const IZooSite* zoo = Context().ContainingZooSite();
              int index = -1;
              if (zoo != nullptr && zoo->GetAvailableEatPointIndex(index)) ChangeState(AnimalStateType::Eat);
            })
            .AddTo(animal);
  }
  // Food reported on subscribing may already have sent the animal to eat.
  if (Machine().CurrentState() != this) return;
  animal.BeginMoveToCage([this] {
    Context().SetVisibility(false);
    ChangeState(AnimalStateType::Hungry);
  });
}

void PreHungryState::OnExit() {
  Context().RaisePooTimerTo(AnimalController::PooPauseAfterHunger);
  foodAvailableSubscription.Dispose();
}

void PreHungryState::OnDestroy() { foodAvailableSubscription.Dispose(); }

}  // namespace Tamberlin::Animal
