#pragma once

#include "agents/visitor/VisitorStateMachine.h"

namespace Tamberlin::Visitor {

// Walks to the checkout and pays; one stuck in the queue for 15 s pays where it stands.
class CheckoutState : public VisitorStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  VisitorStateType StateType() const override { return VisitorStateType::Checkout; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;

  static constexpr float stuckTimerDuration = 15.0f;  // NOLINT(readability-identifier-naming)
  static constexpr float stuckAvoidanceThreshold = 12.0f;  // NOLINT(readability-identifier-naming)
  // Close enough to the counter to pay: a crowd round the till cannot all
  // stand on its one point, and pushing keeps them from ever standing still.
  static constexpr float payReach = 1.5f;  // NOLINT(readability-identifier-naming)
  float StuckTimer() const { return stuckTimer; }
  bool StuckAvoidanceActive() const { return stuckAvoidanceActive; }

 private:
  void CheckOut();

  float stuckTimer = stuckTimerDuration;
  bool stuckAvoidanceActive = false;
  bool done = false;
};

}  // namespace Tamberlin::Visitor
