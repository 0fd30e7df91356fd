/*
 * Builds the object behind each guard state: a state type goes in, and a new state bound to this
 * machine comes out.
 */
#include "agents/staff/security/SecurityStaffStateMachine.h"

#include "agents/staff/security/CatchThiefState.h"
#include "agents/staff/security/IdleState.h"
#include "agents/staff/security/StandbyState.h"

namespace Tamberlin::Staff::Security {

std::unique_ptr<SecurityStaffStateMachine::StateBase> SecurityStaffStateMachine::CreateState(
    SecurityStaffStateType stateType) {
  switch (stateType) {
    case SecurityStaffStateType::Standby:
      return std::make_unique<StandbyState>(*this);
    case SecurityStaffStateType::Idle:
      return std::make_unique<IdleState>(*this);
    case SecurityStaffStateType::CatchThief:
      return std::make_unique<CatchThiefState>(*this);
  }
  // Reached only by a value outside the three enumerators, such as 3 cast to the type.
  return nullptr;
}

}  // namespace Tamberlin::Staff::Security
