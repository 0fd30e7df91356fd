#pragma once

#include "agents/animal/AnimalStateMachine.h"
#include "platform/rx/Disposable.h"

namespace Tamberlin::Animal {

// Walking to a reserved trough slot and eating what lies there.
class EatState : public AnimalStateBase {
 public:
  using AnimalStateBase::AnimalStateBase;

  AnimalStateType StateType() const override { return AnimalStateType::Eat; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;

 private:
  platform::rx::Disposable eatReservation;
};

}  // namespace Tamberlin::Animal
