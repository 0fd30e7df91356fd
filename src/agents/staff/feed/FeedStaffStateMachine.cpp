/*
 * Creates the feeder's states, one case per type, each holding a reference to this machine. The
 * controller prepares them in Awake by counting from 0 to DiscardHand, so the switch, the enum and
 * that loop have to change together when a state is added.
 */
#include "agents/staff/feed/FeedStaffStateMachine.h"

#include "agents/staff/feed/DiscardHandState.h"
#include "agents/staff/feed/FetchFoodState.h"
#include "agents/staff/feed/IdleState.h"
#include "agents/staff/feed/LoadFoodState.h"
#include "agents/staff/feed/MoveToFoodStorageState.h"
#include "agents/staff/feed/MoveToZooSiteState.h"
#include "agents/staff/feed/StandbyState.h"

namespace Tamberlin::Staff::Feed {

std::unique_ptr<FeedStaffStateMachine::StateBase> FeedStaffStateMachine::CreateState(FeedStaffStateType stateType) {
  // Leaving out a default lets compiler warnings reveal an enum value without a case.
  switch (stateType) {
    case FeedStaffStateType::Standby:
      return std::make_unique<StandbyState>(*this);
    case FeedStaffStateType::Idle:
      return std::make_unique<IdleState>(*this);
    case FeedStaffStateType::MoveToFoodStorage:
      return std::make_unique<MoveToFoodStorageState>(*this);
    case FeedStaffStateType::FetchFood:
      return std::make_unique<FetchFoodState>(*this);
    case FeedStaffStateType::MoveToZooSite:
      return std::make_unique<MoveToZooSiteState>(*this);
    case FeedStaffStateType::LoadFood:
      return std::make_unique<LoadFoodState>(*this);
    case FeedStaffStateType::DiscardHand:
      return std::make_unique<DiscardHandState>(*this);
  }
  // Reached only by a value outside the enum, such as one made by a cast from int.
  return nullptr;
}

}  // namespace Tamberlin::Staff::Feed
