#pragma once

#include "platform/core/Component.h"

namespace platform {

// Groups the colliders of its object and of the children below it: they never
// report overlaps with each other, and their trigger events also reach this
// object's components (a catch sensor on a child object tells its character).
class PhysicsBody : public Component {
 public:
  PhysicsBody() { receivesUpdates = false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
