/*
 * Passes straight through on entry: a newly reserved visit leads to the walk there, while a
 * refusal ends the tour at the checkout.
 */
#include "agents/visitor/IdleState.h"

#include "agents/visitor/VisitorController.h"

namespace Tamberlin::Visitor {

void IdleState::OnEnter() {
  VisitorController& visitor = Context();
  if (!visitor.ChooseNextZooSite()) {
    ChangeState(VisitorStateType::Checkout);
    return;
  }
  visitor.ShowGraphics();
  ChangeState(VisitorStateType::MoveToZooSite);
}

void IdleState::Update() {}
void IdleState::OnExit() {}
void IdleState::OnDestroy() {}

}  // namespace Tamberlin::Visitor
