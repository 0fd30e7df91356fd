/*
 * Declares the stage between claiming a task and fishing.
 */
#pragma once

#include "agents/staff/fisher/FisherStaffStateMachine.h"

namespace Tamberlin::Staff::Fisher {

// Walks to the pier's stand point.
class MoveToFishingSiteState : public FisherStateBase {
 public:
  explicit MoveToFishingSiteState(FisherMachineBase& machine) : FisherStateBase(machine) {}

  FisherStaffStateType StateType() const override { return FisherStaffStateType::MoveToFishingSite; }
  void OnEnter() override;
  void Update() override;
  // Nothing to release here, and the task must stay held for Fishing to use.
  void OnExit() override {}
  void OnDestroy() override {}
};

}  // namespace Tamberlin::Staff::Fisher
