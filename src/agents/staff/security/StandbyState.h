#pragma once

#include "agents/staff/security/SecurityStaffStateMachine.h"

namespace Tamberlin::Staff::Security {

// Walks to the standby point and goes off duty there.
class StandbyState : public SecurityStaffStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  SecurityStaffStateType StateType() const override { return SecurityStaffStateType::Standby; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;
};

}  // namespace Tamberlin::Staff::Security
