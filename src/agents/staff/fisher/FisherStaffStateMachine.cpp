/*
 * Builds the state object for each fisher state type, handing it this machine so that it can reach
 * the controller and ask for changes.
 */
#include "agents/staff/fisher/FisherStaffStateMachine.h"

#include "agents/staff/fisher/FishingState.h"
#include "agents/staff/fisher/IdleState.h"
#include "agents/staff/fisher/MoveToFishingSiteState.h"
#include "agents/staff/fisher/StandbyState.h"

namespace Tamberlin::Staff::Fisher {

std::unique_ptr<FisherStaffStateMachine::StateBase> FisherStaffStateMachine::CreateState(
    FisherStaffStateType stateType) {
  switch (stateType) {
    case FisherStaffStateType::Standby:
      return std::make_unique<StandbyState>(*this);
    case FisherStaffStateType::Idle:
      return std::make_unique<IdleState>(*this);
    case FisherStaffStateType::MoveToFishingSite:
      return std::make_unique<MoveToFishingSiteState>(*this);
    case FisherStaffStateType::Fishing:
      return std::make_unique<FishingState>(*this);
  }
  // The switch has no default: a new enumerator without a case ends up here as null.
  return nullptr;
}

}  // namespace Tamberlin::Staff::Fisher
