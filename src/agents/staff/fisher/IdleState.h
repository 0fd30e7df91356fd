#pragma once

#include "agents/staff/fisher/FisherStaffStateMachine.h"
#include "platform/rx/Disposable.h"

namespace Tamberlin::Staff::Fisher {

// Waits at its post for a free pier: asks once on entry and again whenever
// the hub says a fisher is needed. The fishers of a room share one post: once
// there (or held close to it) each stands still instead of pushing the others
// round it, which boxed in the one sent off to a pier.
class IdleState : public FisherStateBase {
 public:
  explicit IdleState(FisherMachineBase& machine) : FisherStateBase(machine) {}

  FisherStaffStateType StateType() const override { return FisherStaffStateType::Idle; }
  // Waits for work as long as there is none.
  double MaxSeconds() const override { return AgentStateClock::Unbounded; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override { fisherStaffNeededSubscription.Dispose(); }
  void OnDestroy() override { fisherStaffNeededSubscription.Dispose(); }

 private:
  void CheckForTask();

  platform::rx::Disposable fisherStaffNeededSubscription;
  float heldOff = 0.0f;
  bool settled = false;
};

}  // namespace Tamberlin::Staff::Fisher
