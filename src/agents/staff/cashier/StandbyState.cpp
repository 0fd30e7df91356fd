/*
 * Orders the walk once on entry, then polls in Update and reports standby when the destination is
 * reached.
 */
#include "agents/staff/cashier/StandbyState.h"

#include "platform/core/Transform.h"

namespace Tamberlin::Staff::Cashier {

void StandbyState::OnEnter() {
  if (platform::Transform* point = Context().StandbyStopPoint()) Context().MoveToPointAndRotate(*point);
}

void StandbyState::Update() {
  if (Context().IsDestinationReached()) Context().OnStandby();
}

}  // namespace Tamberlin::Staff::Cashier
