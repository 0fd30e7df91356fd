#include "agents/animal/EatState.h"

#include "core/IZooSite.h"
#include "platform/core/Time.h"

namespace Tamberlin::Animal {

void EatState::OnEnter() {
  AnimalController& animal = Context();
  IZooSite* site = animal.ContainingZooSite();
  int eatPointIndex = -1;
  eatReservation.Dispose();
  if (site == nullptr || !site->ReserveEatPoint(eatPointIndex, eatReservation)) {
    ChangeState(AnimalStateType::PreHungry);
    return;
  }
  animal.BeginEat(
      eatPointIndex, [this] { ChangeState(AnimalStateType::Idle); },
      // A slot with no eat point: give the slot back and wander on rather than stand here for ever.
      [this] { ChangeState(AnimalStateType::Idle); });
}

void EatState::Update() { Context().UpdatePooTimer(platform::Time::deltaTime()); }

void EatState::OnExit() {
  Context().StopCurrentMovement();
  eatReservation.Dispose();
}

void EatState::OnDestroy() { eatReservation.Dispose(); }

}  // namespace Tamberlin::Animal
