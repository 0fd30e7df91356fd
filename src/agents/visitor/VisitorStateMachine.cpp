/*
 * Turns a state type into a new state object tied to this machine. The controller prepares the
 * types listed in VisitorStateTypeNames during Awake, so a new state needs a case here as well as
 * an entry there.
 */
#include "agents/visitor/VisitorStateMachine.h"

#include "agents/visitor/CheckoutState.h"
#include "agents/visitor/IdleState.h"
#include "agents/visitor/LeaveState.h"
#include "agents/visitor/MoveToZooSiteState.h"
#include "agents/visitor/ObserveZooSiteState.h"

namespace Tamberlin::Visitor {

std::unique_ptr<VisitorStateMachine::StateBase> VisitorStateMachine::CreateState(VisitorStateType stateType) {
  switch (stateType) {
    case VisitorStateType::Idle:
      return std::make_unique<IdleState>(*this);
    case VisitorStateType::MoveToZooSite:
      return std::make_unique<MoveToZooSiteState>(*this);
    case VisitorStateType::ObserveZooSite:
      return std::make_unique<ObserveZooSiteState>(*this);
    case VisitorStateType::Checkout:
      return std::make_unique<CheckoutState>(*this);
    case VisitorStateType::Leave:
      return std::make_unique<LeaveState>(*this);
  }
  // Reached for a value outside the enumeration; leaving out a default case lets compilers warn
  // about an unhandled state.
  return nullptr;
}

}  // namespace Tamberlin::Visitor
