#include "app/AutoplayRoute.h"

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
}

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
  if (distance < bestDistance - HeadwayDistance) {
    bestDistance = distance;
    bestAt = now;
  } else if (now - bestAt >= StuckSeconds && distance > radius) {
    stuck = true;
  }

  // Corners already reached, and the last one (the target's nearest reachable point), are skipped.
  while (next < corners.size() && AutoplayRouteFlatDistance(from, corners[next]) < CornerRadius) ++next;
  if (next + 1 < corners.size()) {
    const Vector3& corner = corners[next];
    const Vector2 offset(corner.x - from.x, corner.z - from.z);
    const float length = glm::length(offset);
    if (length > 1e-4f) {
      // Full deflection between corners: no easing off before a turn.
      stick.Hold(StickSteering::StickFor(offset / length, cameraYawDegrees));
      return false;
    }
  }
  return stick.SteerTowards(from, target, cameraYawDegrees, radius);
}
