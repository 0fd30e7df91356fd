#pragma once

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
}

// The entrance arch of a zone: two pillars, a beam with a sign board and a
// pennant on each pillar. Visitors appear at the zone's gate point in front of it.
class ZoneGate : public VLBehaviour {
 public:
  float width = 3.4f;
  float height = 2.6f;
  platform::Color pillarColor = platform::Hex(0x8e5d36);
  platform::Color beamColor = platform::Hex(0xb9824e);
  platform::Color signColor = platform::Hex(0xf3e3b5);
  platform::Color flagColor = platform::Hex(0xe3564f);

  static void Describe(platform::Fields<ZoneGate>& f);

 protected:
  void Awake() override;
};
