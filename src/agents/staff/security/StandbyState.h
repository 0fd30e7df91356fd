#pragma once

#include "agents/staff/security/SecurityStaffStateMachine.h"

namespace Tamberlin::Staff::Security {

// Walks to the standby point and goes off duty there.
class StandbyState : public SecurityStaffStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  SecurityStaffStateType StateType() const override { return SecurityStaffStateType::Standby; }
  // Off duty until the player hires it again.
  double MaxSeconds() const override { return AgentStateClock::Unbounded; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;
};

}  // namespace Tamberlin::Staff::Security
