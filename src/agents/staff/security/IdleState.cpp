/*
 * Moves a guard between idle points while it watches for a thief. Entry puts standby first, then
 * both the hub's signal and a direct look go through CheckThief. Update asks for another point
 * when the stay timer runs out.
 */
#include "agents/staff/security/IdleState.h"

#include "agents/staff/security/SecurityStaffController.h"
#include "core/GameplayManager.h"
#include "data/StaffConfig.h"
#include "platform/core/Time.h"

namespace Tamberlin::Staff::Security {

void IdleState::OnEnter() {
  SecurityStaffController& guard = Context();
  if (guard.IsStandbyRequested) {
    ChangeState(SecurityStaffStateType::Standby);
    return;
  }
  guard.MoveToIdlePoint();
  if (GameplayManager* hub = GameplayManager::Instance()) {
    securityStaffNeededSubscription = hub->SecurityStaffNeededObservable().Subscribe([this] { CheckThief(); });
  }
  // The timer starts with the walk, so walking time counts as part of the stay. Without a config
  // it is 0 and each Update asks for a point.
  idlePointStayTimer = guard.Config() != nullptr ? guard.Config()->IdlePointStayDuration : 0.0f;
  // Kept last: it may leave this state, and OnExit must find the subscription already stored to
  // dispose of it.
  CheckThief();
}

void IdleState::CheckThief() {
  // A signal may arrive while this state is on its way out.
  if (Machine().CurrentState() != this) return;
  const GameplayManager* hub = GameplayManager::Instance();
  if (hub != nullptr && hub->CurrentActiveThief() != nullptr) ChangeState(SecurityStaffStateType::CatchThief);
}

void IdleState::Update() {
  SecurityStaffController& guard = Context();
  if (idlePointStayTimer <= 0.0f) {
    guard.MoveToIdlePoint();
    idlePointStayTimer = guard.Config() != nullptr ? guard.Config()->IdlePointStayDuration : 0.0f;
    return;
  }
  idlePointStayTimer -= platform::Time::deltaTime();
}

void IdleState::OnExit() { securityStaffNeededSubscription.Dispose(); }

void IdleState::OnDestroy() { securityStaffNeededSubscription.Dispose(); }

}  // namespace Tamberlin::Staff::Security
