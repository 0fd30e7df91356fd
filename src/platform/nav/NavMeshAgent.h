#pragma once

#include <limits>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class NavMesh;

// Walks its object over the live navigation mesh, steered by the engine's
// crowd (path following, local avoidance of other agents, separation).
//
// - The agent is placed on the mesh when it becomes enabled, or as soon as a
//   mesh exists; its object snaps to the mesh surface.
// - SetDestination projects the point onto the mesh (the nearest point within
//   a generous range); if that point cannot be reached the agent walks to the
//   reachable point nearest to it. A destination set before the agent is on a
//   mesh is kept and planned once it is.
// - The agent brakes so it halts within stoppingDistance of the end of its path
//   and stays there, taking up its walk again if pushed away.
// - Moving the object's transform from outside (a tween, a parent) places the
//   agent at the new spot and keeps its destination; Warp does the same but
//   clears the path.
// - Lower avoidancePriority is more important: an agent whose neighbours are
//   all less important stops giving way and the others step aside.
class NavMeshAgent : public Component {
 public:
  NavMeshAgent() { receivesUpdates = false; }
  ~NavMeshAgent() override;

  // False only when a mesh exists and nothing of it lies near `target`.
  bool SetDestination(const Vector3& target);
  // The point the agent is heading for (on the mesh, or the reachable end of a
  // partial path once planned).
  Vector3 destination() const;
  bool pathPending() const;
  bool hasPath() const;
  bool isPathPartial() const;
  // Length of the rest of the path; 0 without a destination, infinity while
  // unknown (pending or failed).
  float remainingDistance() const;
  void ResetPath();
  // Moves the object to `position` projected on the mesh and clears the path.
  // False when no mesh lies near (the object still moves; the agent is placed later).
  bool Warp(const Vector3& position);
  bool isOnNavMesh() const { return crowdIndex >= 0; }

  float stoppingDistance() const { return stopDistance; }
  void SetStoppingDistance(float value) { stopDistance = value < 0.0f ? 0.0f : value; }
  float speed() const { return maxSpeed; }
  void SetSpeed(float value) { maxSpeed = value < 0.0f ? 0.0f : value; }
  float acceleration() const { return maxAcceleration; }
  void SetAcceleration(float value) { maxAcceleration = value < 0.0f ? 0.0f : value; }
  // Degrees per second at which the object turns to face its velocity.
  float angularSpeed() const { return turnSpeed; }
  void SetAngularSpeed(float value) { turnSpeed = value < 0.0f ? 0.0f : value; }
  bool updateRotation() const { return rotates; }
  void SetUpdateRotation(bool value) { rotates = value; }
  float radius() const { return agentRadius; }
  void SetRadius(float value);
  float height() const { return agentHeight; }
  void SetHeight(float value) { agentHeight = value > 0.01f ? value : 0.01f; }
  // 0 to 99; lower is more important.
  int avoidancePriority() const { return priority; }
  void SetAvoidancePriority(int value) { priority = value < 0 ? 0 : (value > 99 ? 99 : value); }
  // A stopped agent brakes and holds its place but keeps its path.
  bool isStopped() const { return stopped; }
  void SetStopped(bool value) { stopped = value; }

  Vector3 velocity() const;
  void SetVelocity(const Vector3& value);
  // The velocity the steering asks for, after avoidance.
  Vector3 desiredVelocity() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMesh;

  static constexpr float Unknown = std::numeric_limits<float>::infinity();

  // remainingDistance before the last few centimetres are rounded to zero.
  float PathDistance() const;

  float stopDistance = 0.0f;
  float maxSpeed = 3.5f;
  float maxAcceleration = 8.0f;
  float turnSpeed = 120.0f;
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  int priority = 50;
  bool stopped = false;
  bool rotates = true;

  int crowdIndex = -1;     // slot in the crowd while placed on a mesh
  int registryIndex = -1;  // place in NavMesh's agent list
  bool hasDestination = false;
  bool planned = false;     // the destination was handed to the crowd
  bool planFailed = false;  // ... and no point of the mesh lay near it
  Vector3 requestedDestination{0.0f};
  Vector3 placedPosition{0.0f};  // where the agent last put its object
  Vector3 keptVelocity{0.0f};    // carried over a re-placement
};

}  // namespace platform
