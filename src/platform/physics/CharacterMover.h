#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/CapsuleCollider.h"

namespace platform {

// A solid upright capsule moved by explicit calls, for the character the user
// steers. Move slides along solid colliders, climbs steps up to stepOffset,
// falls with the physics gravity and keeps its feet on walkable ground: the live
// navigation mesh when there is one (it cannot walk off it), otherwise the
// ground height inside the walk bounds. Solid boxes whose top is within a step
// and no steeper than slopeLimit are ground too. It is also a body (see
// Collider::attachedBody), so triggers it touches report to its object.
class CharacterMover : public CapsuleCollider {
 public:
  enum CollisionFlags : uint8_t { None = 0, Sides = 1, Below = 4 };

  CharacterMover();

  // Moves by `delta` (world units) plus this frame's fall. Returns CollisionFlags.
  uint8_t Move(const Vector3& delta);
  // Moves horizontally at `velocity` for this frame's deltaTime, with gravity.
  uint8_t SimpleMove(const Vector3& velocity);

  bool isGrounded() const { return grounded; }
  // Actual velocity of the last move.
  const Vector3& velocity() const { return moveVelocity; }

  float stepOffset() const { return step; }
  void SetStepOffset(float value) { step = value < 0.0f ? 0.0f : value; }
  float slopeLimit() const { return slope; }
  void SetSlopeLimit(float degrees) { slope = degrees; }

  bool staysOnNavMesh() const { return useNavMesh; }
  void SetStaysOnNavMesh(bool value) { useNavMesh = value; }
  // The floor and the (x, z) area used when there is no navigation mesh.
  float groundHeight() const { return floorY; }
  void SetGroundHeight(float value) { floorY = value; }
  void SetWalkBounds(const Vector2& min, const Vector2& max);
  void ClearWalkBounds() { hasBounds = false; }

  // Authored fields: the capsule's, "stepOffset", "slopeLimit", "staysOnNavMesh", "groundHeight".
  static void Describe(Fields<CharacterMover>& f);

 private:
  bool ResolveSides(Vector3& center, float feet, float radius, float height);

  float step = 0.3f;
  float slope = 45.0f;
  float floorY = 0.0f;
  bool useNavMesh = true;
  bool hasBounds = false;
  Vector2 boundsMin{0.0f};
  Vector2 boundsMax{0.0f};

  bool grounded = false;
  float verticalSpeed = 0.0f;
  Vector3 moveVelocity{0.0f};
  uint32_t navPoly = 0;
  uint32_t navVersion = 0;
  std::vector<Collider*> solids;
  std::vector<PhysicsShape> solidShapes;
};

}  // namespace platform
