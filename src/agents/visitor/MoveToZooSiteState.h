#pragma once

#include "agents/visitor/VisitorStateMachine.h"

#include "platform/tween/Tween.h"

namespace Tamberlin::Visitor {

// Walks to its visit point, then turns to face the enclosure.
class MoveToZooSiteState : public VisitorStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  VisitorStateType StateType() const override { return VisitorStateType::MoveToZooSite; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;

 private:
  bool reachVisitPoint = false;
  platform::Tween turn;
};

}  // namespace Tamberlin::Visitor
