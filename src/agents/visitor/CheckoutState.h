#pragma once

#include <algorithm>

#include "agents/visitor/VisitorStateMachine.h"

namespace Tamberlin::Visitor {

// Walks to the checkout and pays; one stuck in the queue for 15 s pays where
// it stands: standing still, or jostled in the crowd at the counter without
// coming closer to it.
class CheckoutState : public VisitorStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  VisitorStateType StateType() const override { return VisitorStateType::Checkout; }
  // The walk across a zone and the queue's 15 s, with room to spare.
  double MaxSeconds() const override { return 180.0; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;

  static constexpr float stuckTimerDuration = 15.0f;  // NOLINT(readability-identifier-naming)
  static constexpr float stuckAvoidanceThreshold = 12.0f;  // NOLINT(readability-identifier-naming)
  // Coming this much closer to the counter counts as progress.
  static constexpr float progressStep = 0.5f;  // NOLINT(readability-identifier-naming)
  // Close enough to the counter to pay: a crowd round the till cannot all
  // stand on its one point, and pushing keeps them from ever standing still.
  static constexpr float payReach = 1.5f;  // NOLINT(readability-identifier-naming)
  float StuckTimer() const { return std::min(stuckTimer, progressTimer); }
  bool StuckAvoidanceActive() const { return stuckAvoidanceActive; }

 private:
  void CheckOut();

  float stuckTimer = stuckTimerDuration;     // runs while it stands
  float progressTimer = stuckTimerDuration;  // runs while it comes no closer
  float closest = 0.0f;
  bool stuckAvoidanceActive = false;
  bool done = false;
};

}  // namespace Tamberlin::Visitor
