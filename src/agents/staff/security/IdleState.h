#pragma once

#include "agents/staff/security/SecurityStaffStateMachine.h"
#include "platform/rx/Disposable.h"

namespace Tamberlin::Staff::Security {

// Patrols the shared idle points until a thief is about; standby wins when asked.
class IdleState : public SecurityStaffStateMachine::StateBase {
 public:
  using StateBase::StateBase;
  SecurityStaffStateType StateType() const override { return SecurityStaffStateType::Idle; }
  // Waits for work as long as there is none.
  double MaxSeconds() const override { return AgentStateClock::Unbounded; }
  void OnEnter() override;
  void Update() override;
  void OnExit() override;
  void OnDestroy() override;

 private:
  void CheckThief();
  platform::rx::Disposable securityStaffNeededSubscription;
  float idlePointStayTimer = 0.0f;
};

}  // namespace Tamberlin::Staff::Security
