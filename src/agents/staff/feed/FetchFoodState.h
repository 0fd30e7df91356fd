#pragma once

#include "agents/staff/feed/FeedStaffStateMachine.h"
#include "platform/rx/Disposable.h"

namespace Tamberlin::Staff::Feed {

// Takes as much food as the hands hold, waiting a while for an empty source.
class FetchFoodState : public FeedStaffStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  FeedStaffStateType StateType() const override { return FeedStaffStateType::FetchFood; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;

 private:
  bool foodFetched = false;
  float waitTimer = 0.0f;
  platform::rx::Disposable foodStorageStateSubscription;
};

}  // namespace Tamberlin::Staff::Feed
