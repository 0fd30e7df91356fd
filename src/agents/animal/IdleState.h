#pragma once

#include "agents/animal/AnimalStateMachine.h"

namespace Tamberlin::Animal {

// Wandering between the pen's idle points until stamina runs out.
class IdleState : public AnimalStateBase {
 public:
  explicit IdleState(AnimalMachineBase& machine);

  AnimalStateType StateType() const override { return AnimalStateType::Idle; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override {}

  float StaminaTimer() const { return staminaTimer; }
  int CurrentIdlePointIndex() const { return currentIdlePointIndex; }
  // The next wander target after `current` among `count` points: never the
  // same point when there are two or more; -1 when there is none.
  static int NextIdlePointIndex(int current, int count);

 private:
  void MoveToRandomIdlePoint();

  const AnimalConfig& config;
  float staminaTimer = 0.0f;
  float wanderIdleTimer = 0.0f;
  float idleVariantTimer = 0.0f;
  int currentIdlePointIndex = 0;
  bool isMoving = false;
};

}  // namespace Tamberlin::Animal
