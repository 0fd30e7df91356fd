#pragma once

#include "agents/staff/cashier/CashierStaffStateMachine.h"

namespace Tamberlin::Staff::Cashier {

// At the post, sweeping the checkout every interval; the first sweep comes
// half a second after entering, even on the way to the post.
class IdleState : public CashierStateBase {
 public:
  static constexpr float FirstSweepDelay = 0.5f;

  explicit IdleState(CashierMachineBase& machine) : CashierStateBase(machine) {}

  CashierStaffStateType StateType() const override { return CashierStaffStateType::Idle; }
  // Waits for work as long as there is none.
  double MaxSeconds() const override { return AgentStateClock::Unbounded; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override {}
  void OnDestroy() override {}

  float CollectMoneyTimer() const { return collectMoneyTimer; }

 private:
  float collectMoneyTimer = 0.0f;
};

}  // namespace Tamberlin::Staff::Cashier
