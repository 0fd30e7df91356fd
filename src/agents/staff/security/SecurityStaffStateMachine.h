#pragma once

#include "agents/staff/security/SecurityStaffStateType.h"
#include "core/StateMachine.h"

namespace Tamberlin::Staff::Security {

class SecurityStaffController;

// Idle (patrolling the idle points) → chasing a thief → Idle, and standby when asked.
class SecurityStaffStateMachine : public StateMachine::StateMachine<SecurityStaffController, SecurityStaffStateType> {
 public:
  using StateMachine::StateMachine;

 protected:
  std::unique_ptr<StateBase> CreateState(SecurityStaffStateType stateType) override;
};

}  // namespace Tamberlin::Staff::Security
