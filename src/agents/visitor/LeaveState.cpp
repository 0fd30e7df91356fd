#include "agents/visitor/LeaveState.h"

#include "agents/visitor/VisitorController.h"

namespace Tamberlin::Visitor {

void LeaveState::OnEnter() {
  VisitorController& visitor = Context();
  visitor.MoveToGate();
  visitor.SetThoughtBubbleEmote(VisitorController::EmoteType::Happy);
}

void LeaveState::Update() {
  if (Context().IsDestinationReached()) Context().Vanish();
}

void LeaveState::OnExit() {}
void LeaveState::OnDestroy() {}

}  // namespace Tamberlin::Visitor
