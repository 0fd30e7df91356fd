#pragma once

#include "agents/staff/feed/FeedStaffStateMachine.h"

namespace Tamberlin::Staff::Feed {

// Walks to the standby point and goes off duty there.
class StandbyState : public FeedStaffStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  FeedStaffStateType StateType() const override { return FeedStaffStateType::Standby; }
  // Off duty until the player hires it again.
  double MaxSeconds() const override { return AgentStateClock::Unbounded; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;
};

}  // namespace Tamberlin::Staff::Feed
