/*
 * Turns a target position into one stick deflection per frame. Steer refreshes the mesh path when
 * needed, updates the headway and stall records, then aims at the next corner or, past the
 * corners, at the target itself. All timing rests on the caller's `now`, so it has to come from
 * one clock that only moves forward.
 */
#include "app/AutoplayRoute.h"

#include <cmath>

#include "app/StickSteering.h"
#include "platform/nav/NavMesh.h"

using platform::Vector2;
using platform::Vector3;

namespace {

float AutoplayRouteFlatDistance(const Vector3& a, const Vector3& b) {
  return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

}  // namespace

void AutoplayRoute::Reset() {
  corners.clear();
  next = 0;
  planned = false;
  stuck = false;
  sidestepUntil = -1.0f;
}

// Leaves `corners` empty when there is no mesh or no valid path; Steer then heads straight for the
// target. The plan still counts as made, so the next attempt waits for ReplanSeconds.
void AutoplayRoute::Plan(const Vector3& from, const Vector3& target, float now) {
  corners.clear();
  next = 0;
  planned = true;
  plannedAt = now;
  plannedTarget = target;
  const platform::NavMesh* mesh = platform::NavMesh::Find();
  if (mesh == nullptr || !mesh->hasMesh()) return;
  std::vector<Vector3> path;
  if (mesh->CalculatePath(from, target, path) == platform::NavMesh::PathStatus::Invalid) return;
  corners = std::move(path);
}

bool AutoplayRoute::Steer(StickSteering& stick, const Vector3& from, const Vector3& target, float radius,
                          float cameraYawDegrees, float now) {
  const float distance = AutoplayRouteFlatDistance(from, target);
  if (!planned || AutoplayRouteFlatDistance(plannedTarget, target) > 0.5f) {
    Plan(from, target, now);
    bestDistance = distance;
    bestAt = now;
    stuck = false;
  } else if (now - plannedAt >= ReplanSeconds) {
    Plan(from, target, now);
  }
  // With a best of 5.0, only a distance below 4.7 restarts the stuck timer. A timed replan keeps
  // this record, otherwise replanning every 2 s would never let 3 s pass.
  if (distance < bestDistance - HeadwayDistance) {
    bestDistance = distance;
    bestAt = now;
  } else if (now - bestAt >= StuckSeconds && distance > radius) {
    stuck = true;
  }

  // Pressed against a wall's end (the mesh keeps just the keeper's radius
  // from it): a short step to one side, the other side the next time.
  if (now - lastMoveCheck >= StallSeconds) {
    if (AutoplayRouteFlatDistance(from, lastMovePosition) < StallDistance && stick.Value() != Vector2(0.0f)) {
      sidestepUntil = now + SidestepSeconds;
      sidestepSign = -sidestepSign;
    }
    lastMoveCheck = now;
    lastMovePosition = from;
  }

  // Corners already reached, and the last one (the target's nearest reachable point), are skipped.
  while (next < corners.size() && AutoplayRouteFlatDistance(from, corners[next]) < CornerRadius) ++next;
  bool arrived = false;
  // With one corner left the offset is zero, which hands over to SteerTowards and its arrival
  // radius.
  const Vector2 offset =
      next + 1 < corners.size() ? Vector2(corners[next].x - from.x, corners[next].z - from.z) : Vector2(0.0f);
  if (glm::length(offset) > 1e-4f) {
    // Full deflection between corners: no easing off before a turn.
    stick.Hold(StickSteering::StickFor(glm::normalize(offset), cameraYawDegrees));
  } else {
    arrived = stick.SteerTowards(from, target, cameraYawDegrees, radius);
  }
  // Skipped on arrival, so the released stick stays released.
  if (!arrived && now < sidestepUntil) {
    const float turn = glm::radians(SidestepDegrees) * sidestepSign;
    const Vector2 v = stick.Value();
    stick.Hold(Vector2(v.x * std::cos(turn) - v.y * std::sin(turn), v.x * std::sin(turn) + v.y * std::cos(turn)));
  }
  return arrived;
}
