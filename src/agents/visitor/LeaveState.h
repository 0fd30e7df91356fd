#pragma once

#include "agents/visitor/VisitorStateMachine.h"

namespace Tamberlin::Visitor {

// Walks back to the gate, happy, and disappears there.
class LeaveState : public VisitorStateMachine::StateBase {
 public:
  // How close to the gate's point a visitor is out of the zoo.
  static constexpr float GateReach = 1.5f;

  using StateBase::StateBase;
  VisitorStateType StateType() const override { return VisitorStateType::Leave; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;
};

}  // namespace Tamberlin::Visitor
