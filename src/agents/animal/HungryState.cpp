#include "agents/animal/HungryState.h"

#include "core/IZooSite.h"
#include "items/ItemContainer.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"

namespace Tamberlin::Animal {

void HungryState::OnEnter() {
  eatScheduled = false;
  AnimalController& animal = Context();
  IZooSite* site = animal.ContainingZooSite();
  foodAvailableSubscription.Dispose();
  ItemContainer* trough = site != nullptr ? site->FoodContainer() : nullptr;
  if (trough == nullptr) return;
  foodAvailableSubscription =
      trough->ObservableState()
          .Observe()
          .Where([](ItemContainer::ContainerState state) { return state != ItemContainer::ContainerState::Empty; })
          .Subscribe([this] { OnFoodReported(); })
          .AddTo(animal);
}

void HungryState::OnFoodReported() {
  if (eatScheduled) return;
  eatScheduled = true;
  pendingEatCheck.Kill();
  const float delay = platform::Random::Range(0.0f, MaxComeOutDelay);
  pendingEatCheck = platform::Tweens::DelayedCall(
      Context(), delay,
      [this] {
        const IZooSite* zoo = Context().ContainingZooSite();
        int index = -1;
        if (zoo != nullptr && zoo->GetAvailableEatPointIndex(index)) {
          ChangeState(AnimalStateType::Eat);
          return;
        }
        // Every slot is taken: wait for the trough's next report.
        eatScheduled = false;
      },
      true);
}

void HungryState::OnExit() {
  AnimalController& animal = Context();
  animal.RaisePooTimerTo(AnimalController::PooPauseAfterHunger);
  animal.SetVisibility(true);
  foodAvailableSubscription.Dispose();
  pendingEatCheck.Kill();
}

void HungryState::OnDestroy() {
  foodAvailableSubscription.Dispose();
  pendingEatCheck.Kill();
}

}  // namespace Tamberlin::Animal
