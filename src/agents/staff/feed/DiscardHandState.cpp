#include "agents/staff/feed/DiscardHandState.h"

#include "agents/staff/feed/FeedStaffController.h"
#include "core/ITrashBinSite.h"
#include "items/ItemContainer.h"
#include "platform/core/Time.h"

namespace Tamberlin::Staff::Feed {

void DiscardHandState::OnEnter() { FindBin(); }

void DiscardHandState::FindBin() {
  trashBinSite = Context().MoveToTrashBinSite();
  retryTimer = BinRetryInterval;
  heldOff = 0.0f;
}

void DiscardHandState::Update() {
  FeedStaffController& feeder = Context();
  ITrashBinSite* bin = trashBinSite.Get();
  if (bin == nullptr) {
    // No bin (yet): stay here and look again later.
    retryTimer -= platform::Time::deltaTime();
    if (retryTimer <= 0.0f) FindBin();
    return;
  }
  if (!feeder.IsAtSharedPoint(heldOff)) return;
  if (feeder.DiscardHandInto(*bin)) {
    ChangeState(FeedStaffStateType::Idle);
    return;
  }
  // The bin had no room for all of it: try again in a moment.
  trashBinSite.Reset();
  retryTimer = BinRetryInterval;
}

void DiscardHandState::OnExit() { trashBinSite.Reset(); }
void DiscardHandState::OnDestroy() { trashBinSite.Reset(); }

}  // namespace Tamberlin::Staff::Feed
