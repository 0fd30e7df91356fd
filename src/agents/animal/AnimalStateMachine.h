#pragma once

#include <memory>

#include "agents/animal/AnimalController.h"
#include "core/StateMachine.h"

namespace Tamberlin::Animal {

using AnimalMachineBase = StateMachine::StateMachine<AnimalController, AnimalStateType>;
using AnimalStateBase = AnimalMachineBase::StateBase;

// The four states of an animal; each state object is made once and reused.
class AnimalStateMachine : public StateMachine::StateMachine<AnimalController, AnimalStateType> {
 public:
  AnimalStateMachine(AnimalController& controller, AnimalStateType initialStateType)
      : StateMachine(controller, initialStateType) {}

 protected:
  std::unique_ptr<StateBase> CreateState(AnimalStateType stateType) override;
};

}  // namespace Tamberlin::Animal
