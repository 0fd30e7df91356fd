/*
 * Builds the cashier's state objects on request, each a new heap object bound to this machine
 * through the reference given to its constructor.
 */
#include "agents/staff/cashier/CashierStaffStateMachine.h"

#include "agents/staff/cashier/IdleState.h"
#include "agents/staff/cashier/StandbyState.h"

namespace Tamberlin::Staff::Cashier {

std::unique_ptr<CashierStaffStateMachine::StateBase> CashierStaffStateMachine::CreateState(
    CashierStaffStateType stateType) {
  switch (stateType) {
    case CashierStaffStateType::Standby:
      return std::make_unique<StandbyState>(*this);
    case CashierStaffStateType::Idle:
      return std::make_unique<IdleState>(*this);
    // Yields null just as an unknown value does, so a caller must expect an empty pointer.
    case CashierStaffStateType::CatchThief:
      return nullptr;
  }
  return nullptr;
}

}  // namespace Tamberlin::Staff::Cashier
