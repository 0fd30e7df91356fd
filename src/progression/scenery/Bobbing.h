#pragma once

#include "platform/core/Math.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
}

// Rides a gentle swell: buoys and boats on the water.
class Bobbing : public VLBehaviour {
 public:
  float amplitude = 0.06f;  // world units up and down
  float period = 2.4f;      // seconds per swell
  float phase = 0.0f;       // fraction of a period

  static void Describe(platform::Fields<Bobbing>& f);

 protected:
  void Awake() override;
  void Update() override;

 private:
  platform::Vector3 rest{0.0f};
};
