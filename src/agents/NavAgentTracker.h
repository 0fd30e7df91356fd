#pragma once

#include "platform/core/Component.h"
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
  platform::Ref<platform::NavMeshAgent> agentRef;
  platform::Ref<platform::Transform> currentDestinationPoint;
  bool destinationReached = false;
};
