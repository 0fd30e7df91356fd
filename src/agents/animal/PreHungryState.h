#pragma once

#include "agents/animal/AnimalStateMachine.h"

namespace Tamberlin::Animal {

// The walk to the cage with an empty trough; food on the way turns it back.
class PreHungryState : public AnimalStateBase {
 public:
  using AnimalStateBase::AnimalStateBase;

  AnimalStateType StateType() const override { return AnimalStateType::PreHungry; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;

 private:
  // To the trough when it holds food and a place is free; true when it went.
  bool TryGoEating();
};

}  // namespace Tamberlin::Animal
