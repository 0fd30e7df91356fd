#pragma once

#include "agents/staff/cleanpoo/CleanPooStaffStateMachine.h"

namespace Tamberlin::Staff::CleanPoo {

// Walks to the standby point and goes off duty there.
class StandbyState : public CleanPooStaffStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  CleanPooStaffStateType StateType() const override { return CleanPooStaffStateType::Standby; }
  // Off duty until the player hires it again.
  double MaxSeconds() const override { return AgentStateClock::Unbounded; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;
};

}  // namespace Tamberlin::Staff::CleanPoo
