#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class NavMeshAgent;
class Transform;
}  // namespace platform

// Walks the agent of its object to a point and, on arrival, turns the object
// to the point's facing; then switches itself off until the next destination.
class NavAgentTracker : public platform::Component {
 public:
  static constexpr float ArrivalTurnSpeed = 240.0f;  // degrees per second

  bool DestinationReached() const { return destinationReached; }
  platform::NavMeshAgent* agent() const { return agentRef.Get(); }

  void SetDestination(platform::Transform& point);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartTurn(const platform::Quaternion& target);
  void KillTurn() { turning = false; }
  void AdvanceTurn();

  platform::Ref<platform::NavMeshAgent> agentRef;
  platform::Ref<platform::Transform> currentDestinationPoint;
  bool destinationReached = false;

  // The arrival turn keeps running after the tracker switches itself off, so
  // it is driven by an engine hook bound to the tracker's lifetime rather
  // than by Update or a routine.
  bool turning = false;
  platform::Quaternion turnTarget = platform::math::Identity();
  platform::Engine::HookId turnHook = 0;
};
