#pragma once

#include "platform/anim/AnimatorController.h"

namespace Tamberlin {

// The animator graphs of the characters, built once and shared.
class CharacterAnimatorGraphs {
 public:
  // Triggers "Idle", "Walk", "Angry 1", "Angry 2", "Catch", "WalkRob", "Fall",
  // "FishIdle", "FishReel"; bool "Walking"; float "WalkSpeedMultiplier";
  // layer 1 "Carry" moves the arms only and starts at weight 0.
  static platform::AnimatorControllerPtr Humanoid();
  // Triggers "Idle A", "Idle B", "Idle C", "Walk", "Eat", "Spin", "Walk Low";
  // for the demos bool "Walking", bool "Eating", trigger "Happy" (a spin);
  // float "WalkSpeedMultiplier".
  static platform::AnimatorControllerPtr Animal();
};

}  // namespace Tamberlin
