#pragma once

#include "agents/staff/cashier/CashierStaffStateMachine.h"

namespace Tamberlin::Staff::Cashier {

// Walks to the standby point and goes off duty there.
class StandbyState : public CashierStateBase {
 public:
  explicit StandbyState(CashierMachineBase& machine) : CashierStateBase(machine) {}

  CashierStaffStateType StateType() const override { return CashierStaffStateType::Standby; }
  // Off duty until the player hires it again.
  double MaxSeconds() const override { return AgentStateClock::Unbounded; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override {}
  void OnDestroy() override {}
};

}  // namespace Tamberlin::Staff::Cashier
