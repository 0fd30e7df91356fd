#include "agents/NavAgentTracker.h"

#include "agents/NavAgentUtils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"

using platform::Engine;
using platform::NavMeshAgent;
using platform::Quaternion;
using platform::Transform;

void NavAgentTracker::Awake() { agentRef = GetComponent<NavMeshAgent>(); }

void NavAgentTracker::SetDestination(Transform& point) {
  currentDestinationPoint = &point;
  if (NavMeshAgent* a = agentRef.Get()) a->SetDestination(point.position());
  destinationReached = false;
  KillTurn();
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
  KillTurn();
  StartTurn(point->rotation());
  currentDestinationPoint.Reset();
  SetEnabled(false);
}

void NavAgentTracker::StartTurn(const Quaternion& target) {
  turnTarget = target;
  turning = true;
  if (turnHook != 0) return;
  Engine* engine = Engine::Current();
  turnHook = engine->AddHook(Engine::Phase::Timers, [this] { AdvanceTurn(); });
  // Removed when the tracker dies, never from inside the hook itself.
  GetLifetime().Add([engine, hook = turnHook] {
    if (Engine::Current() == engine) engine->RemoveHook(hook);
  });
}

void NavAgentTracker::AdvanceTurn() {
  if (!turning) return;
  Transform& t = transform();
  const float step = ArrivalTurnSpeed * platform::Time::deltaTime();
  t.SetRotation(platform::math::RotateTowards(t.rotation(), turnTarget, step));
  if (platform::math::Angle(t.rotation(), turnTarget) < 1e-3f) {
    t.SetRotation(turnTarget);
    turning = false;
  }
}

void NavAgentTracker::OnDestroy() { KillTurn(); }
