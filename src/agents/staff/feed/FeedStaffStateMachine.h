#pragma once

#include "agents/staff/feed/FeedStaffStateType.h"
#include "core/StateMachine.h"

namespace Tamberlin::Staff::Feed {

class FeedStaffController;

// Idle → to the food source → fetch → to the enclosure → load → Idle, with
// leftovers taken to a trash bin, and standby when asked.
class FeedStaffStateMachine : public StateMachine::StateMachine<FeedStaffController, FeedStaffStateType> {
 public:
  using StateMachine::StateMachine;

 protected:
  std::unique_ptr<StateBase> CreateState(FeedStaffStateType stateType) override;
};

}  // namespace Tamberlin::Staff::Feed
