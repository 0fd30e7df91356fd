/*
 * Binds the generic state machine to the fisher's controller and state type, and gives the fisher
 * states a common base.
 */
#pragma once

#include <memory>

#include "agents/staff/fisher/FisherStaffController.h"
#include "core/StateMachine.h"

namespace Tamberlin::Staff::Fisher {

using FisherMachineBase = StateMachine::StateMachine<FisherStaffController, FisherStaffStateType>;
using FisherStateBase = FisherMachineBase::StateBase;

// Standby, Idle, MoveToFishingSite and Fishing; each state made once and reused.
class FisherStaffStateMachine : public FisherMachineBase {
 public:
  FisherStaffStateMachine(FisherStaffController& controller, FisherStaffStateType initialStateType)
      : StateMachine(controller, initialStateType) {}

 protected:
  // The caller owns the returned state, which keeps a reference to this machine.
  std::unique_ptr<StateBase> CreateState(FisherStaffStateType stateType) override;
};

}  // namespace Tamberlin::Staff::Fisher
