/*
 * Binds the generic state machine to the cashier's controller and state enum; the alias for the
 * state base lets state classes derive from it without repeating the template arguments.
 */
#pragma once

#include <memory>

#include "agents/staff/cashier/CashierStaffController.h"
#include "core/StateMachine.h"

namespace Tamberlin::Staff::Cashier {

using CashierMachineBase = StateMachine::StateMachine<CashierStaffController, CashierStaffStateType>;
using CashierStateBase = CashierMachineBase::StateBase;

// Standby and Idle; each state object is made once and reused.
class CashierStaffStateMachine : public CashierMachineBase {
 public:
  CashierStaffStateMachine(CashierStaffController& controller, CashierStaffStateType initialStateType)
      : StateMachine(controller, initialStateType) {}

 protected:
  // Ownership of the new state passes to the caller; null means the type has no state.
  std::unique_ptr<StateBase> CreateState(CashierStaffStateType stateType) override;
};

}  // namespace Tamberlin::Staff::Cashier
