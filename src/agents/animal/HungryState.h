#pragma once

#include "agents/animal/AnimalStateMachine.h"
#include "platform/tween/Tween.h"

namespace Tamberlin::Animal {

// Hidden in the cage until food comes; several hungry animals come out at
// different moments, each after a random pause of up to two seconds.
class HungryState : public AnimalStateBase {
 public:
  static constexpr float MaxComeOutDelay = 2.0f;  // real seconds

  using AnimalStateBase::AnimalStateBase;

  AnimalStateType StateType() const override { return AnimalStateType::Hungry; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;

 private:
  void OnFoodReported();

  platform::Tween pendingEatCheck;
  bool eatScheduled = false;
};

}  // namespace Tamberlin::Animal
