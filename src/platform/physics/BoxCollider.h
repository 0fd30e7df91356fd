#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  // Full edge lengths in the object's local space.
  const Vector3& size() const { return boxSize; }
  void SetSize(const Vector3& value) { boxSize = value; }

  PhysicsShape WorldShape() const override;

  static void Describe(Fields<BoxCollider>& f);

 private:
  Vector3 boxSize{1.0f};
};

}  // namespace platform
