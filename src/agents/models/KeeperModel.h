#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace Tamberlin {

// The zoo keeper: a chunky, big-headed figure in a safari hat, built from
// primitives so it reads at the zone camera's distance. About 1.2 units tall,
// facing +z, feet at the object's origin.
class KeeperModel {
 public:
  struct Look {
    platform::Color skin;
    platform::Color shirt;
    platform::Color shorts;
    platform::Color hat;
    platform::Color hatBand;
    platform::Color boots;
    platform::Color badge;
  };
  static Look DefaultLook();

  // Adds the parts under `character` (in a child "Model") and a PoseRig with
  // their bones on `character` itself; returns the model root.
  static platform::GameObject& Build(platform::GameObject& character, const Look& look = DefaultLook());
};

}  // namespace Tamberlin
