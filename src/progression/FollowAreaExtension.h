#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
template <class T>
class Fields;
}  // namespace platform

// Widens the zone camera's follow area to take in a stretch of land once that
// land is there: placed in the open view of new ground, it runs when the ground
// opens (or wakes already open), so the camera follows the keeper onto it.
class FollowAreaExtension : public platform::Component {
 public:
  platform::Vector2 areaMin{0.0f};  // x, z the followed point may reach
  platform::Vector2 areaMax{0.0f};

  // Grows the current zone camera's area to hold [areaMin, areaMax]; never shrinks it.
  void Apply() const;

  static void Describe(platform::Fields<FollowAreaExtension>& f);

 protected:
  void OnEnable() override;
  void Start() override;
};
