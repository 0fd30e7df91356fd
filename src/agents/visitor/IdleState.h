#pragma once

#include "agents/visitor/VisitorStateMachine.h"

namespace Tamberlin::Visitor {

// Between visits: picks the next enclosure, or heads for the checkout.
class IdleState : public VisitorStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  VisitorStateType StateType() const override { return VisitorStateType::Idle; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;
};

}  // namespace Tamberlin::Visitor
