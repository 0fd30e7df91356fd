#pragma once

#include "agents/staff/fisher/FisherStaffStateMachine.h"

namespace Tamberlin::Staff::Fisher {

// Walks to the standby point and goes off duty there.
class StandbyState : public FisherStateBase {
 public:
  explicit StandbyState(FisherMachineBase& machine) : FisherStateBase(machine) {}

  FisherStaffStateType StateType() const override { return FisherStaffStateType::Standby; }
  // Off duty until the player hires it again.
  double MaxSeconds() const override { return AgentStateClock::Unbounded; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override {}
  void OnDestroy() override {}
};

}  // namespace Tamberlin::Staff::Fisher
