/*
 * Sends the guard to its standby point once on entry, then checks each update for arrival.
 */
#include "agents/staff/security/StandbyState.h"

#include "agents/staff/security/SecurityStaffController.h"

namespace Tamberlin::Staff::Security {

void StandbyState::OnEnter() {
  SecurityStaffController& guard = Context();
  if (platform::Transform* point = guard.StandbyStopPoint()) guard.MoveToPointAndRotate(*point);
}

void StandbyState::Update() {
  SecurityStaffController& guard = Context();
  // The duty check comes first, so a guard already off duty gets no further OnStandby.
  if (guard.IsOnDuty() && guard.IsDestinationReached()) guard.OnStandby();
}

void StandbyState::OnExit() {}
void StandbyState::OnDestroy() {}

}  // namespace Tamberlin::Staff::Security
