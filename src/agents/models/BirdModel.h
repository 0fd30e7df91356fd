#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace Tamberlin {

// A two-legged bird of primitives: an egg of a body, wings, legs, a neck and
// a beaked head. Long-legged waders stand tall; an upright bird waddles.
// Facing +z, feet at the origin.
class BirdModel {
 public:
  struct Look {
    platform::Color body;
    platform::Color belly;
    platform::Color wing;
    platform::Color legs;
    platform::Color beak;
    platform::Color beakTip;
    float scale = 1.0f;
    float legLength = 0.5f;
    float neck = 0.4f;
    float bodyRadius = 0.2f;
    bool upright = false;
  };

  static Look Flamingo();
  static Look Ostrich();
  static Look Penguin();

  // Adds the parts under `bird` (in a child "Model") and a two-legged PoseRig
  // (the wings on the arm bones) on `bird`; returns the model root.
  static platform::GameObject& Build(platform::GameObject& bird, const Look& look);
};

}  // namespace Tamberlin
