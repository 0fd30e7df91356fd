#pragma once

#include "agents/staff/feed/FeedStaffStateMachine.h"

namespace Tamberlin::Staff::Feed {

// Walks to the task's food source.
class MoveToFoodStorageState : public FeedStaffStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  FeedStaffStateType StateType() const override { return FeedStaffStateType::MoveToFoodStorage; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;

 private:
  float heldOff = 0.0f;  // seconds held off the source's point by others on it
};

}  // namespace Tamberlin::Staff::Feed
