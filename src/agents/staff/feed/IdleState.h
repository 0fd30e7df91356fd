#pragma once

#include "agents/staff/feed/FeedStaffStateMachine.h"
#include "platform/rx/Disposable.h"

namespace Tamberlin::Staff::Feed {

// Waits at an idle point for a feed task; leftovers go to the bin first,
// and standby wins when asked. The feeder does not wander.
class IdleState : public FeedStaffStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  FeedStaffStateType StateType() const override { return FeedStaffStateType::Idle; }
  // Waits for work as long as there is none.
  double MaxSeconds() const override { return AgentStateClock::Unbounded; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;

 private:
  void CheckTask();
  platform::rx::Disposable feedStaffNeededSubscription;
};

}  // namespace Tamberlin::Staff::Feed
