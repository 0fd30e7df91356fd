#pragma once

#include "agents/visitor/VisitorStateType.h"
#include "core/StateMachine.h"

namespace Tamberlin::Visitor {

class VisitorController;

// Idle → walk to an enclosure → watch it → (again, or) pay at the checkout → leave.
class VisitorStateMachine : public StateMachine::StateMachine<VisitorController, VisitorStateType> {
 public:
  using StateMachine::StateMachine;

 protected:
  std::unique_ptr<StateBase> CreateState(VisitorStateType stateType) override;
};

}  // namespace Tamberlin::Visitor
