/*
 * Maps each animal state value to a newly made state object bound to this machine, so another
 * enumerator would need its own case here.
 */
#include "agents/animal/AnimalStateMachine.h"

#include "agents/animal/EatState.h"
#include "agents/animal/HungryState.h"
#include "agents/animal/IdleState.h"
#include "agents/animal/PreHungryState.h"

namespace Tamberlin::Animal {

std::unique_ptr<AnimalStateMachine::StateBase> AnimalStateMachine::CreateState(AnimalStateType stateType) {
  switch (stateType) {
    case AnimalStateType::Idle:
      return std::make_unique<IdleState>(*this);
    case AnimalStateType::Eat:
      return std::make_unique<EatState>(*this);
    case AnimalStateType::PreHungry:
      return std::make_unique<PreHungryState>(*this);
    case AnimalStateType::Hungry:
      return std::make_unique<HungryState>(*this);
  }
  // Reached only by a value outside the four enumerators; the caller gets null.
  return nullptr;
}

}  // namespace Tamberlin::Animal
