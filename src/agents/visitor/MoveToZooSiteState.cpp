/*
 * Sends the visitor to its reserved point, polls for arrival, then starts a turn whose completion
 * hands over to the watching state. The visit belongs to the controller and is looked up anew on
 * each update, since the enclosure may go away during the walk or the turn.
 */
#include "agents/visitor/MoveToZooSiteState.h"

#include "agents/visitor/VisitContext.h"
#include "agents/visitor/VisitorController.h"
#include "core/IZooSite.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace Tamberlin::Visitor {

namespace {
constexpr float MoveToZooSiteTurnSpeed = 240.0f;  // degrees per second
}  // namespace

void MoveToZooSiteState::OnEnter() {
  VisitorController& visitor = Context();
  reachVisitPoint = false;
  visitor.MoveToZooSite();
  if (VisitContext* visit = visitor.CurrentVisitContext()) visitor.SetThoughtBubbleIcon(visit->GetVisitingAnimalIcon());
}

void MoveToZooSiteState::Update() {
  VisitorController& visitor = Context();
  VisitContext* visit = visitor.CurrentVisitContext();
  platform::Transform* point = visit != nullptr ? visit->VisitPoint() : nullptr;
  if (visit == nullptr || visit->ZooSite() == nullptr || point == nullptr) {
    // The enclosure went away on the way: nothing to watch, nothing earned.
    visitor.FinishZooSiteVisit(false);
    ChangeState(VisitorStateType::Idle);
    return;
  }
  // Without the flag, a visitor standing at its point would start a new turn on each update.
  if (reachVisitPoint || !visitor.IsDestinationReached()) return;
  reachVisitPoint = true;
  turn = platform::Tweens::Rotate(visitor.Transform(), point->rotation(), MoveToZooSiteTurnSpeed)
             .SetSpeedBased()
             .SetEase(platform::Ease::Linear)
             .SetLink(visitor)
             .OnComplete([this] { ChangeState(VisitorStateType::ObserveZooSite); });
}

// The completion callback captures this state, so a turn left running could change the state after
// the walk was already over.
void MoveToZooSiteState::OnExit() { turn.Kill(); }
void MoveToZooSiteState::OnDestroy() { turn.Kill(); }

}  // namespace Tamberlin::Visitor
