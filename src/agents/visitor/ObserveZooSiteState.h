#pragma once

#include "agents/visitor/VisitorStateMachine.h"

#include "platform/rx/Disposable.h"

namespace Tamberlin::Visitor {

// Watches the enclosure; the clock runs only while it is worth watching. A pen left without animals ends the visit unpaid.
class ObserveZooSiteState : public VisitorStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  VisitorStateType StateType() const override { return VisitorStateType::ObserveZooSite; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;

  bool IsSatisfyingVisit() const { return isSatisfyingVisit; }
  float VisitTimer() const { return visitTimer; }

 private:
  void OnSatisfyingVisitState(bool satisfying);
  void EndVisit(bool earned);
  void EndObservation();

  // Two handles, not a group: a first watch has no storage to grow.
  platform::rx::Disposable satisfyingSubscription;
  platform::rx::Disposable observation;
  float visitTimer = 0.0f;
  bool isSatisfyingVisit = true;
  bool earned = true;
};

}  // namespace Tamberlin::Visitor
