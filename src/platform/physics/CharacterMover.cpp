/*
 * Moves an upright capsule by explicit calls. Move gathers nearby solids once, advances the centre
 * in short horizontal sub-steps with side push-out, picks the ground under the result, then
 * settles the fall and writes the pivot back. SimpleMove only turns a velocity into a displacement
 * for it. Fall speed, the grounded flag and the navigation polygon carry over between calls, and
 * each Move on an active mover applies a frame's gravity.
 */
#include "platform/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/Physics.h"

namespace platform {
namespace {
constexpr int MaxSubSteps = 32;
constexpr int PushIterations = 4;
}  // namespace

CharacterMover::CharacterMover() {
  SetRadius(0.35f);
  SetHeight(1.6f);
  // Half of the 1.6 height, so the feet sit at the pivot: 0.8 - 0.8 = 0.
  SetCenter({0.0f, 0.8f, 0.0f});
}

void CharacterMover::SetWalkBounds(const Vector2& min, const Vector2& max) {
  // Sorting per component lets callers pass any two opposite corners; std::clamp in Move needs min
  // <= max.
  boundsMin = glm::min(min, max);
  boundsMax = glm::max(min, max);
  hasBounds = true;
}

uint8_t CharacterMover::SimpleMove(const Vector3& velocity) {
  const float dt = Time::deltaTime();
  return Move(Vector3(velocity.x, 0.0f, velocity.z) * dt);
}

bool CharacterMover::ResolveSides(Vector3& center, float feet, float radius, float height) {
  bool pushed = false;
  // Leaving one solid can press the capsule into another, so passes repeat until one is free of
  // pushes or the limit is reached.
  for (int iteration = 0; iteration < PushIterations; ++iteration) {
    bool any = false;
    for (const PhysicsShape& s : solidShapes) {
      const Bounds b = s.bounds();
      // Anything no higher than a step is climbed, not pushed against.
      if (b.max.y <= feet + step || b.min.y >= feet + height) continue;
      if (auto push = HorizontalPushOut(s, {center.x, center.z}, radius)) {
        center.x += push->x;
        // The push is a ground-plane vector: its y is world z.
        center.z += push->y;
        any = true;
      }
    }
    if (!any) break;
    pushed = true;
  }
  return pushed;
}

uint8_t CharacterMover::Move(const Vector3& delta) {
  if (!IsActiveAndEnabled()) return None;
  const float dt = Time::deltaTime();
  Transform& t = transform();
  const Vector3 start = t.position();
  const PhysicsShape shape = WorldShape();
  const Vector3 pivotToCenter = shape.center - start;
  const float r = shape.radius;
  const float halfHeight = glm::length(shape.segmentB - shape.segmentA) * 0.5f + r;
  const float height = halfHeight * 2.0f;
  Vector3 center = shape.center;
  // Height of the feet above the pivot, from the local shape so that standing
  // on the ground puts the pivot exactly at ground height.
  const float feetOffset = (this->center().y - this->height() * 0.5f) * t.lossyScale().y;
  const float feet = start.y + feetOffset;
  uint8_t flags = None;

  Physics& physics = Physics::Get();
  const Vector2 horizontal(delta.x, delta.z);
  const float distance = glm::length(horizontal);
  solids.clear();
  // Widened by the whole travel, the radius and a step, so this one query serves all sub-steps and
  // the ground search.
  physics.CollectSolids(shape.bounds().Expanded(distance + r + step), layer(), this, solids);
  solidShapes.clear();
  for (Collider* c : solids) solidShapes.push_back(c->WorldShape());

  // Sub-steps shorter than half the radius so thin walls cannot be skipped.
  const int steps = std::clamp(static_cast<int>(std::ceil(distance / (r * 0.5f))), 1, MaxSubSteps);
  // Moving 0.6 with radius 0.35 gives 0.6 / 0.175 = 3.43, so four sub-steps of 0.15.
  const Vector2 stepMove = horizontal / static_cast<float>(steps);
  // Runs before any travel, so a solid that moved into a standing character still pushes it out.
  if (ResolveSides(center, feet, r, height)) flags |= Sides;
  for (int s = 0; s < steps && distance > 0.0f; ++s) {
    center.x += stepMove.x;
    center.z += stepMove.y;
    if (ResolveSides(center, feet, r, height)) flags |= Sides;
  }

  // Walkable ground.
  float ground = floorY;
  NavMesh* nav = NavMesh::Find();
  bool onMesh = false;
  if (useNavMesh && nav != nullptr && nav->hasMesh()) {
    // A polygon found on another mesh version means nothing on this one; 0 drops it.
    if (navVersion != nav->version()) navPoly = 0;
    Vector3 result;
    // Walks from the starting point to the pushed-out centre, so the mesh has the last word on x
    // and z.
    if (nav->MoveAlongSurface(navPoly, {shape.center.x, feet, shape.center.z}, {center.x, feet, center.z}, result)) {
      navVersion = nav->version();
      center.x = result.x;
      center.z = result.z;
      ground = result.y;
      onMesh = true;
    }
  }
  if (!onMesh && hasBounds) {
    center.x = std::clamp(center.x, boundsMin.x, boundsMax.x);
    center.z = std::clamp(center.z, boundsMin.y, boundsMax.y);
  }
  for (const PhysicsShape& s : solidShapes) {
    // The highest reachable top wins. The small tolerance keeps a top exactly one step up from
    // being lost to rounding.
    if (auto top = TopHeightAt(s, center.x, center.z, slope); top && *top <= feet + step + 1e-4f && *top > ground) {
      ground = *top;
    }
  }

  // Vertical: fall, land, or follow the ground down small steps.
  const float gravity = physics.gravity().y;
  verticalSpeed = grounded ? 0.0f : verticalSpeed;
  verticalSpeed += gravity * dt;
  float newFeet = feet + delta.y + verticalSpeed * dt;
  // With feet at 1.0 and ground at 0.8, the 0.2 drop is within the default 0.3 step, so a grounded
  // mover follows it without becoming airborne. Upward movement turns this off.
  const bool snapDown = grounded && delta.y <= 0.0f && newFeet - ground <= step;
  if (newFeet <= ground || snapDown) {
    newFeet = ground;
    verticalSpeed = 0.0f;
    grounded = true;
    flags |= Below;
  } else {
    grounded = false;
  }
  t.SetPosition({center.x - pivotToCenter.x, newFeet - feetOffset, center.z - pivotToCenter.z});
  // Measured from the pivot's real displacement, so blocked travel does not count; a zero frame
  // time gives zero.
  moveVelocity = dt > 0.0f ? (t.position() - start) / dt : Vector3(0.0f);
  return flags;
}

}  // namespace platform
