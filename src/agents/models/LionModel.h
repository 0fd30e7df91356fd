#pragma once

#include "platform/core/GameObject.h"

namespace Tamberlin {

// A lion cub of primitives: round body, a big faceted mane, short legs and a
// tufted tail. About 0.8 units tall, facing +z, feet at the origin.
class LionModel {
 public:
  // Adds the parts under `animal` (in a child "Model") and a quadruped
  // PoseRig on `animal`; returns the model root.
  static platform::GameObject& Build(platform::GameObject& animal);
};

}  // namespace Tamberlin
