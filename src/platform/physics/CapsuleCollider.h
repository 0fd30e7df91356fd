#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A capsule along one local axis (upright by default); `height` includes both caps.
class CapsuleCollider : public Collider {
 public:
  enum class Direction { X = 0, Y = 1, Z = 2 };

  float radius() const { return capsuleRadius; }
  void SetRadius(float value) { capsuleRadius = value; }
  float height() const { return capsuleHeight; }
  void SetHeight(float value) { capsuleHeight = value; }
  Direction direction() const { return axis; }
  void SetDirection(Direction value) { axis = value; }

  PhysicsShape WorldShape() const override;

  static void Describe(Fields<CapsuleCollider>& f);

 private:
  float capsuleRadius = 0.5f;
  float capsuleHeight = 2.0f;
  Direction axis = Direction::Y;
};

}  // namespace platform
