#pragma once

#include "agents/staff/cleanpoo/CleanPooStaffStateType.h"
#include "core/StateMachine.h"

namespace Tamberlin::Staff::CleanPoo {

class CleanPooStaffController;

// Idle (wandering) → to the enclosure → collect → to the bin → Idle, and
// standby when asked.
class CleanPooStaffStateMachine : public StateMachine::StateMachine<CleanPooStaffController, CleanPooStaffStateType> {
 public:
  using StateMachine::StateMachine;

 protected:
  std::unique_ptr<StateBase> CreateState(CleanPooStaffStateType stateType) override;
};

}  // namespace Tamberlin::Staff::CleanPoo
