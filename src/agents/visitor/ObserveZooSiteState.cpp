/*
 * Spends the visit's time while the enclosure pleases and settles the visit on the way out. The
 * subscription sets the mood and the bubble, and Update reads that mood to decide whether the
 * clock runs. A finished visit and a broken-off one both lead to Idle, so OnExit releases the
 * handles and settles the fee for either.
 */
#include "agents/visitor/ObserveZooSiteState.h"

#include "agents/visitor/VisitContext.h"
#include "agents/visitor/VisitorController.h"
#include "core/IZooSite.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace Tamberlin::Visitor {

void ObserveZooSiteState::OnEnter() {
  VisitorController& visitor = Context();
  visitTimer = visitor.ZooSiteVisitDuration();
  isSatisfyingVisit = true;
  earned = true;
  VisitContext* visit = visitor.CurrentVisitContext();
  IZooSite* site = visit != nullptr ? visit->ZooSite() : nullptr;
  if (site == nullptr) {
    EndVisit(false);
    return;
  }
  // Replays: the bubble shows the pen's state at once.
  satisfyingSubscription =
      site->SatisfyingVisitStateObservable().Subscribe([this](bool satisfying) { OnSatisfyingVisitState(satisfying); });
  observation = site->RegisterVisitorObservation();
}

void ObserveZooSiteState::EndObservation() {
  satisfyingSubscription.Dispose();
  observation.Dispose();
}

void ObserveZooSiteState::OnSatisfyingVisitState(bool satisfying) {
  VisitorController& visitor = Context();
  isSatisfyingVisit = satisfying;
  if (satisfying) {
    visitor.SetThoughtBubbleEmote(VisitorController::EmoteType::Love);
    return;
  }
  // The complaint depends on what can be seen: no visible animal asks for the missing one,
  // otherwise dirt comes before plain anger.
  VisitContext* visit = visitor.CurrentVisitContext();
  IZooSite* site = visit != nullptr ? visit->ZooSite() : nullptr;
  if (site != nullptr && site->IsSomeAnimalVisible()) {
    visitor.SetThoughtBubbleEmote(site->HasPoo() ? VisitorController::EmoteType::Poo
                                                 : VisitorController::EmoteType::Angry);
  } else {
    visitor.SetThoughtBubbleAnimalMissing();
  }
  visitor.PlayAnimation(platform::Random::value() > 0.5f ? VisitorController::AnimationType::Angry1
                                                         : VisitorController::AnimationType::Angry2);
}

void ObserveZooSiteState::Update() {
  VisitContext* visit = Context().CurrentVisitContext();
  IZooSite* site = visit != nullptr ? visit->ZooSite() : nullptr;
  // A pen without animals (the last one stolen) would never please again:
  // waiting for it would hold the visitor and its visit point for ever.
  if (site == nullptr || !site->HasAnimal()) {
    EndVisit(false);
    return;
  }
  if (visitTimer <= 0.0f) {
    ChangeState(VisitorStateType::Idle);
    return;
  }
  // Displeasure pauses the clock without resetting it: a 10 s visit with 4 s of displeasure takes
  // about 14 s.
  if (isSatisfyingVisit) visitTimer -= platform::Time::deltaTime();
}

void ObserveZooSiteState::EndVisit(bool wasEarned) {
  // Set before the change of state, because OnExit reads it to decide about the fee.
  earned = wasEarned;
  ChangeState(VisitorStateType::Idle);
}

void ObserveZooSiteState::OnExit() {
  // The subscription goes first: its callback looks at the current visit, which the next call
  // drops.
  EndObservation();
  Context().FinishZooSiteVisit(earned);
}

void ObserveZooSiteState::OnDestroy() { EndObservation(); }

}  // namespace Tamberlin::Visitor
