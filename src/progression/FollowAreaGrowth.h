#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
template <class T>
class Fields;
}

// Part of a piece of ground that opens later: once it wakes (the ground is
// open) the follow camera's area reaches at least `followAreaMax` (x, z), so
// the camera can follow the keeper onto it. The area never shrinks back.
class FollowAreaGrowth : public platform::Component {
 public:
  platform::Vector2 followAreaMax{0.0f};

  static void Describe(platform::Fields<FollowAreaGrowth>& f);

  bool HasApplied() const { return applied; }

 protected:
  void Start() override;

 private:
  bool applied = false;
};
