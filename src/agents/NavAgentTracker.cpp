/*
 * Sends the agent off in SetDestination, polls for arrival in Update and hands the final turn to a
 * tween. Update switches the component off at arrival or when there is no point.
 */
#include "agents/NavAgentTracker.h"

#include "agents/NavAgentUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/tween/Tweens.h"

using platform::NavMeshAgent;
using platform::Transform;
using platform::Tweens;

void NavAgentTracker::Awake() { agentRef = GetComponent<NavMeshAgent>(); }

void NavAgentTracker::SetDestination(Transform& point) {
  currentDestinationPoint = &point;
  // The position is read once, so a point that moves later is not followed.
  if (NavMeshAgent* a = agentRef.Get()) a->SetDestination(point.position());
  destinationReached = false;
  // Ends the turn of an earlier arrival, which would otherwise rotate the object during the new
  // walk.
  Tweens::KillOwnedBy(*this);
  SetEnabled(true);
}

void NavAgentTracker::Update() {
  Transform* point = currentDestinationPoint.Get();
  if (point == nullptr) {
    SetEnabled(false);
    return;
  }
  NavMeshAgent* a = agentRef.Get();
  destinationReached = a != nullptr && NavAgentUtils::IsDestinationReached(*a);
  if (!destinationReached) return;
  Tweens::KillOwnedBy(*this);
  // Bound to the tracker, so it keeps turning after the tracker switches off.
  Tweens::Rotate(transform(), point->rotation(), ArrivalTurnSpeed)
      .SetSpeedBased()
      .SetEase(platform::Ease::Linear)
      .SetLink(*this);
  currentDestinationPoint.Reset();
  SetEnabled(false);
}

void NavAgentTracker::OnDestroy() { Tweens::KillOwnedBy(*this); }
