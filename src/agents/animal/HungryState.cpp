#include "agents/animal/HungryState.h"

#include "core/IZooSite.h"
#include "items/ItemContainer.h"
#include "platform/core/Random.h"
#include "platform/tween/Tweens.h"

namespace Tamberlin::Animal {

void HungryState::OnEnter() {
  eatScheduled = false;
  Update();
}

// Looked at every frame rather than subscribed to, so hunger costs no
// subscription (and no allocation) each time it comes.
void HungryState::Update() {
  if (eatScheduled) return;
  const IZooSite* site = Context().ContainingZooSite();
  const ItemContainer* trough = site != nullptr ? site->FoodContainer() : nullptr;
  if (trough != nullptr && trough->ObservableState().Value() != ItemContainer::ContainerState::Empty) OnFoodReported();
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
        // Every place is taken: look again after another pause.
        eatScheduled = false;
      },
      true);
}

void HungryState::OnExit() {
  AnimalController& animal = Context();
  animal.RaisePooTimerTo(AnimalController::PooPauseAfterHunger);
  animal.SetVisibility(true);
  pendingEatCheck.Kill();
}

void HungryState::OnDestroy() { pendingEatCheck.Kill(); }

}  // namespace Tamberlin::Animal
