#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Pose.h"

namespace platform {

struct MotionSample {
  float time = 0.0f;            // seconds in the state (speed applied)
  float normalizedTime = 0.0f;  // cycles played: 0..1 is the first pass
  const RigProfile* rig = nullptr;
};

// A procedural clip: fills a pose for a point of its cycle.
struct Motion {
  using Evaluate = void (*)(const MotionSample& sample, Pose& pose);

  std::string name;
  float length = 1.0f;  // seconds of one cycle
  bool loop = true;
  Evaluate evaluate = nullptr;
};

// The motions animator states can name: "Idle", "Walk", "Carry", "Eat",
// "Spin", "Catch", "Angry", "Stomp", "Fall", "FishIdle", "FishReel", "Sneak",
// "Cheer", "Still". Games may register more.
class MotionLibrary {
 public:
  static const Motion* Find(std::string_view name);
  static void Register(Motion motion);
  static std::vector<std::string> Names();
};

}  // namespace platform
