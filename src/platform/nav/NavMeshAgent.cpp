/*
 * Holds an agent's request and its flags, and passes work to NavMesh, which gives the agent a
 * crowd slot. Most path and velocity getters read that slot afresh on each call and fall back to a
 * default without one. A destination set before placement stays in requestedDestination, with
 * planned false, until it can be planned.
 */
#include "platform/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"

namespace platform {
namespace {

// Within this of the end the agent counts as there: the crowd's final
// approach slows down asymptotically.
constexpr float ArrivedDistance = 0.05f;

// Looked up on each call rather than stored, so an index of -1 or an absent NavMesh gives null.
const dtCrowdAgent* CrowdAgent(int index) {
  NavMesh* nav = NavMesh::Find();
  if (index < 0 || nav == nullptr) return nullptr;
  return nav->crowd()->getAgent(index);
}

bool IsPending(const dtCrowdAgent& ag) {
  return ag.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }

}  // namespace

NavMeshAgent::~NavMeshAgent() {
  if (registryIndex >= 0) {
    if (NavMesh* nav = NavMesh::Find()) nav->Unregister(*this);
  }
}

void NavMeshAgent::OnEnable() { NavMesh::Get().Register(*this); }

void NavMeshAgent::OnDisable() {
  if (NavMesh* nav = NavMesh::Find()) nav->Unregister(*this);
}

// The comparison is written so that NaN also ends up as 0.01.
void NavMeshAgent::SetRadius(float value) { agentRadius = value > 0.01f ? value : 0.01f; }

bool NavMeshAgent::SetDestination(const Vector3& target) {
  hasDestination = true;
  requestedDestination = target;
  planned = false;
  planFailed = false;
  if (crowdIndex >= 0) return NavMesh::Get().Plan(*this);
  return true;  // planned once the agent stands on a mesh
}

Vector3 NavMeshAgent::destination() const {
  if (const dtCrowdAgent* ag = CrowdAgent(crowdIndex); ag != nullptr && planned && !planFailed) {
    // Once the path is valid, the corridor's end is where the walk finishes, which on a partial
    // path differs from targetPos.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) return ToVector(ag->corridor.getTarget());
    return ToVector(ag->targetPos);
  }
  return hasDestination ? requestedDestination : transform().position();
}

bool NavMeshAgent::pathPending() const {
  if (!hasDestination || planFailed) return false;
  const dtCrowdAgent* ag = CrowdAgent(crowdIndex);
  // Without a slot the request still waits for placement, so it counts as pending.
  if (ag == nullptr || !planned) return true;
  return IsPending(*ag);
}

bool NavMeshAgent::hasPath() const {
  const dtCrowdAgent* ag = CrowdAgent(crowdIndex);
  return ag != nullptr && hasDestination && planned && !planFailed && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavMeshAgent::isPathPartial() const { return hasPath() && CrowdAgent(crowdIndex)->partial; }

float NavMeshAgent::remainingDistance() const {
  const float d = PathDistance();
  // 0.04 becomes 0, 0.05 stays, and the infinity of an unknown path passes through.
  return d < ArrivedDistance ? 0.0f : d;
}

float NavMeshAgent::PathDistance() const {
  if (!hasDestination) return 0.0f;
  if (!hasPath()) return Unknown;
  const dtCrowdAgent& ag = *CrowdAgent(crowdIndex);
  // The crowd keeps the next few corners of the path; past the last known one
  // the straight line to the end is the estimate.
  Vector3 previous = ToVector(ag.npos);
  // With npos (0,0,0) and corners (3,0,0) and (3,0,4), the sum is 3 + 4 = 7; if the last corner
  // lacks the end flag and the target is (3,0,10), 6 more makes 13.
  float sum = 0.0f;
  for (int i = 0; i < ag.ncorners; ++i) {
    const Vector3 corner = ToVector(&ag.cornerVerts[i * 3]);
    sum += glm::length(corner - previous);
    previous = corner;
  }
  // Testing for zero corners first keeps the index from becoming -1.
  if (ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END) == 0) {
    sum += glm::length(ToVector(ag.corridor.getTarget()) - previous);
  }
  return sum;
}

void NavMeshAgent::ResetPath() {
  hasDestination = false;
  planned = false;
  planFailed = false;
  if (NavMesh* nav = NavMesh::Find(); nav != nullptr && crowdIndex >= 0) nav->crowd()->resetMoveTarget(crowdIndex);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  ResetPath();
  transform().SetPosition(position);
  keptVelocity = Vector3(0.0f);
  NavMesh* nav = NavMesh::Find();
  if (nav == nullptr || registryIndex < 0) return false;
  nav->Unplace(*this);
  // Zeroed again so that a velocity stored during Unplace is not carried to the new spot.
  keptVelocity = Vector3(0.0f);
  nav->Place(*this);
  return isOnNavMesh();
}

Vector3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* ag = CrowdAgent(crowdIndex);
  return ag == nullptr ? Vector3(0.0f) : ToVector(ag->vel);
}

void NavMeshAgent::SetVelocity(const Vector3& value) {
  NavMesh* nav = NavMesh::Find();
  if (nav == nullptr || crowdIndex < 0) {
    // Until the agent has a slot, velocity() still returns zero.
    keptVelocity = value;
    return;
  }
  dtCrowdAgent* ag = nav->crowd()->getEditableAgent(crowdIndex);
  ag->vel[0] = value.x;
  ag->vel[1] = value.y;
  ag->vel[2] = value.z;
}

Vector3 NavMeshAgent::desiredVelocity() const {
  const dtCrowdAgent* ag = CrowdAgent(crowdIndex);
  // Detour keeps the velocity before avoidance in dvel, and the adjusted one in nvel.
  return ag == nullptr ? Vector3(0.0f) : ToVector(ag->nvel);
}

}  // namespace platform
