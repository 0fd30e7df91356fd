/*
 * Sends the feeder to its standby point, if it has one, and reports the arrival.
 */
#include "agents/staff/feed/StandbyState.h"

#include "agents/staff/feed/FeedStaffController.h"

namespace Tamberlin::Staff::Feed {

void StandbyState::OnEnter() {
  FeedStaffController& feeder = Context();
  if (platform::Transform* point = feeder.StandbyStopPoint()) feeder.MoveToPointAndRotate(*point);
}

void StandbyState::Update() {
  FeedStaffController& feeder = Context();
  // This state stays current after arrival, so the duty test keeps OnStandby from repeating.
  if (feeder.IsOnDuty() && feeder.IsDestinationReached()) feeder.OnStandby();
}

void StandbyState::OnExit() {}
void StandbyState::OnDestroy() {}

}  // namespace Tamberlin::Staff::Feed
