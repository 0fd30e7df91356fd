#include "agents/animal/PreHungryState.h"

#include "core/IZooSite.h"
#include "items/ItemContainer.h"

namespace Tamberlin::Animal {

void PreHungryState::OnEnter() {
  // Food already in the trough turns the animal back at once.
  if (TryGoEating()) return;
  Context().BeginMoveToCage([this] {
    Context().SetVisibility(false);
    ChangeState(AnimalStateType::Hungry);
  });
}

// Looked at every frame rather than subscribed to: entering this state several
// times a minute then costs no subscription, and no allocation.
void PreHungryState::Update() { TryGoEating(); }

bool PreHungryState::TryGoEating() {
  const IZooSite* zoo = Context().ContainingZooSite();
  const ItemContainer* trough = zoo != nullptr ? zoo->FoodContainer() : nullptr;
  if (trough == nullptr || trough->ObservableState().Value() == ItemContainer::ContainerState::Empty) return false;
  int index = -1;
  if (!zoo->GetAvailableEatPointIndex(index)) return false;
  ChangeState(AnimalStateType::Eat);
  return true;
}

void PreHungryState::OnExit() { Context().RaisePooTimerTo(AnimalController::PooPauseAfterHunger); }

void PreHungryState::OnDestroy() {}

}  // namespace Tamberlin::Animal
