#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
}

// The named points of a zone's plan handed to the hub when the zone wakes:
// where idle staff wait and where each kind of thief runs off to. The points
// are objects of the scene, so the plan and the hub can never disagree.
class ZoneWaypoints : public VLBehaviour {
 public:
  std::vector<platform::Ref<platform::Transform>> staffIdlePoints;
  std::vector<platform::Ref<platform::Transform>> moneyThiefEscapePoints;
  std::vector<platform::Ref<platform::Transform>> animalThiefEscapePoints;

  static void Describe(platform::Fields<ZoneWaypoints>& f);

 protected:
  void Awake() override;
};
