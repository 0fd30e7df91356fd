/*
 * Walks a visitor to the checkout, has it pay and sends it off to leave. OnEnter resets the timers
 * and deals with visitors that need no walk; Update watches for arrival and for getting stuck.
 * Arrival, a lost agent and a run-out timer all end in CheckOut, so a visitor held up too long
 * still pays.
 */
#include "agents/visitor/CheckoutState.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

#include "agents/visitor/VisitorController.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"

namespace Tamberlin::Visitor {

namespace {
constexpr float CheckoutStateStandingSpeedSquared = 0.01f;
}  // namespace

void CheckoutState::OnEnter() {
  VisitorController& visitor = Context();
  stuckTimer = stuckTimerDuration;
  progressTimer = stuckTimerDuration;
  closest = std::numeric_limits<float>::infinity();
  stuckAvoidanceActive = false;
  done = false;
  // With nothing to pay, PerformCheckout is skipped.
  if (visitor.GetCheckoutMoney() <= 0) {
    done = true;
    ChangeState(VisitorStateType::Leave);
    return;
  }
  if (!visitor.HasCheckout()) {
    CheckOut();  // nowhere to pay: it leaves, and the zone says so once
    return;
  }
  visitor.MoveToCheckout();
}

void CheckoutState::Update() {
  if (done) return;
  VisitorController& visitor = Context();
  if (visitor.IsDestinationReached() || visitor.IsWithinCheckoutReach(payReach)) {
    CheckOut();
    return;
  }
  const platform::NavMeshAgent* agent = visitor.Agent();
  if (agent == nullptr) {
    CheckOut();
    return;
  }
  const float step = platform::Time::deltaTime();
  // A crowd at the counter keeps everyone in it moving: what counts there is
  // whether the visitor gets any closer.
  if (!agent->pathPending()) {
    const float remaining = agent->remainingDistance();
    // Small gains do not count: with closest at 5 and a progressStep of 0.5, 4.6 is no progress
    // and 4.4 is. The infinite start makes the first finite distance count.
    if (remaining < closest - progressStep) {
      closest = remaining;
      progressTimer = stuckTimerDuration;
    } else {
      progressTimer -= step;
    }
  }
  const platform::Vector3 velocity = agent->velocity();
  // Unlike progressTimer, this one is not refilled on the way, so separate stops add up.
  if (glm::dot(velocity, velocity) < CheckoutStateStandingSpeedSquared) stuckTimer -= step;
  const float stuck = std::min(stuckTimer, progressTimer);
  if (!stuckAvoidanceActive && stuck <= stuckAvoidanceThreshold) {
    // Let the others in the queue push past it.
    stuckAvoidanceActive = true;
    if (platform::NavMeshAgent* navAgent = visitor.Agent(); navAgent->avoidancePriority() > 0) {
      navAgent->SetAvoidancePriority(platform::Random::Range(0, navAgent->avoidancePriority()));
    }
  }
  if (stuck <= 0.0f) CheckOut();
}

void CheckoutState::CheckOut() {
  // Set first so that Update does nothing more and the visitor pays only once.
  done = true;
  Context().PerformCheckout();
  ChangeState(VisitorStateType::Leave);
}

void CheckoutState::OnExit() {}
void CheckoutState::OnDestroy() {}

}  // namespace Tamberlin::Visitor
