#pragma once

#include "agents/staff/cleanpoo/CleanPooStaffStateMachine.h"
#include "platform/rx/Disposable.h"

namespace Tamberlin::Staff::CleanPoo {

// Wanders between idle points until the hub has poo to clean; standby wins
// when asked.
class IdleState : public CleanPooStaffStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  CleanPooStaffStateType StateType() const override { return CleanPooStaffStateType::Idle; }
  // Waits for work as long as there is none.
  double MaxSeconds() const override { return AgentStateClock::Unbounded; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;

 private:
  void CheckTask();
  platform::rx::Disposable cleanPooStaffNeededSubscription;
  float idlePointStayTimer = 0.0f;
};

}  // namespace Tamberlin::Staff::CleanPoo
