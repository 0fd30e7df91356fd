/*
 * Sends the cleaner to its stop point on entry and puts it on standby after arrival.
 */
#include "agents/staff/cleanpoo/StandbyState.h"

#include "agents/staff/cleanpoo/CleanPooStaffController.h"

namespace Tamberlin::Staff::CleanPoo {

void StandbyState::OnEnter() {
  CleanPooStaffController& cleaner = Context();
  if (platform::Transform* point = cleaner.StandbyStopPoint()) cleaner.MoveToPointAndRotate(*point);
}

void StandbyState::Update() {
  CleanPooStaffController& cleaner = Context();
  // Update can run again after arrival, so the duty test keeps OnStandby from being called for a
  // cleaner already off duty.
  if (cleaner.IsOnDuty() && cleaner.IsDestinationReached()) cleaner.OnStandby();
}

void StandbyState::OnExit() {}
void StandbyState::OnDestroy() {}

}  // namespace Tamberlin::Staff::CleanPoo
