#pragma once

#include "agents/staff/feed/FeedStaffStateMachine.h"
#include "platform/rx/Disposable.h"

namespace Tamberlin::Staff::Feed {

// Fills the trough's free places, waiting a while for a full one.
class LoadFoodState : public FeedStaffStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  FeedStaffStateType StateType() const override { return FeedStaffStateType::LoadFood; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;

 private:
  bool foodLoaded = false;
  float waitTimer = 0.0f;
  platform::rx::Disposable foodContainerStateSubscription;
};

}  // namespace Tamberlin::Staff::Feed
