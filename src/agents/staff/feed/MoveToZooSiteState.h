#pragma once

#include "agents/staff/feed/FeedStaffStateMachine.h"

namespace Tamberlin::Staff::Feed {

// Walks to the enclosure's food load point.
class MoveToZooSiteState : public FeedStaffStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  FeedStaffStateType StateType() const override { return FeedStaffStateType::MoveToZooSite; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;
};

}  // namespace Tamberlin::Staff::Feed
