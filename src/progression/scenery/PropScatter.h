#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "progression/scenery/Prop.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
}

// An area kept clear of scattered props (paths, plots, water).
struct ScatterExclusion {
  platform::Vector2 min{0.0f};  // x, z in the scatter's space
  platform::Vector2 max{0.0f};
  static void Describe(platform::Fields<ScatterExclusion>& f);
};

// Sprinkles props of one kind over a rectangle, in a pattern fixed by its
// seed (the same every launch, whatever the game's random seed), leaving the
// exclusions clear.
class PropScatter : public VLBehaviour {
 public:
  PropKind kind = PropKind::DryGrass;
  int count = 10;
  platform::Vector2 areaMin{-5.0f, -5.0f};  // x, z
  platform::Vector2 areaMax{5.0f, 5.0f};
  platform::Vector2 scale{0.8f, 1.2f};  // smallest and largest
  int variants = 3;                     // variants used, from 0
  uint32_t seed = 1;
  float spacing = 0.6f;  // least distance between two props
  std::vector<ScatterExclusion> avoid;

  static void Describe(platform::Fields<PropScatter>& f);

  // Where the props go (x, z), for tests.
  std::vector<platform::Vector2> Positions() const;

 protected:
  void Awake() override;
};
