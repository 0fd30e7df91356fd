/*
 * Maps each cleaner state type to a new state object bound to this machine. The controller's Awake
 * prepares the types in a loop that ends at DiscardHand, so a new type needs both a case here and
 * a value inside that range.
 */
#include "agents/staff/cleanpoo/CleanPooStaffStateMachine.h"

#include "agents/staff/cleanpoo/CollectPooState.h"
#include "agents/staff/cleanpoo/DiscardHandState.h"
#include "agents/staff/cleanpoo/IdleState.h"
#include "agents/staff/cleanpoo/MoveToZooSiteState.h"
#include "agents/staff/cleanpoo/StandbyState.h"

namespace Tamberlin::Staff::CleanPoo {

std::unique_ptr<CleanPooStaffStateMachine::StateBase> CleanPooStaffStateMachine::CreateState(
    CleanPooStaffStateType stateType) {
  // Has no default case, so a compiler that warns about unhandled enum values can point out a
  // missing one.
  switch (stateType) {
    case CleanPooStaffStateType::Standby:
      return std::make_unique<StandbyState>(*this);
    case CleanPooStaffStateType::Idle:
      return std::make_unique<IdleState>(*this);
    case CleanPooStaffStateType::MoveToZooSite:
      return std::make_unique<MoveToZooSiteState>(*this);
    case CleanPooStaffStateType::CollectPoo:
      return std::make_unique<CollectPooState>(*this);
    case CleanPooStaffStateType::DiscardHand:
      return std::make_unique<DiscardHandState>(*this);
  }
  return nullptr;
}

}  // namespace Tamberlin::Staff::CleanPoo
