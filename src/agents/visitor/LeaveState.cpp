#include "agents/visitor/LeaveState.h"

#include "agents/visitor/VisitorController.h"
#include "platform/nav/NavMeshAgent.h"

namespace Tamberlin::Visitor {

void LeaveState::OnEnter() {
  VisitorController& visitor = Context();
  visitor.MoveToGate();
  visitor.SetThoughtBubbleEmote(VisitorController::EmoteType::Happy);
}

void LeaveState::Update() {
  VisitorController& visitor = Context();
  if (visitor.IsDestinationReached()) {
    visitor.Vanish();
    return;
  }
  // A crowd heading out together pushes round the gate's one point and none
  // would ever stand on it: close to the gate is out, once the way there is
  // known (as an arrival would be).
  const platform::NavMeshAgent* agent = visitor.Agent();
  if (agent != nullptr && !agent->pathPending() && visitor.IsWithinGateReach(GateReach)) visitor.Vanish();
}

void LeaveState::OnExit() {}
void LeaveState::OnDestroy() {}

}  // namespace Tamberlin::Visitor
