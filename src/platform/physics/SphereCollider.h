/*
 * A collider that stores a local radius and works out its world volume as a sphere when asked.
 */
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  float radius() const { return sphereRadius; }
  void SetRadius(float value) { sphereRadius = value; }

  PhysicsShape WorldShape() const override;

  static void Describe(Fields<SphereCollider>& f);

 private:
  float sphereRadius = 0.5f;
};

}  // namespace platform
