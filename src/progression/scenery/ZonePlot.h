#pragma once

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
}

// A reserved lot of a zone: the footprint a site, region or gate is placed
// into, so pieces added later never overlap. A ground plot is land a wrapper
// site opens; the plots inside it stand on it. Until something is placed,
// an ordinary plot shows as a thin outline on the ground.
class ZonePlot : public VLBehaviour {
 public:
  platform::Vector2 size{2.0f, 2.0f};  // x, z, centred on the object
  bool ground = false;
  bool showLot = true;
  platform::Color lotColor = platform::Hex(0xc9a76a);

  static void Describe(platform::Fields<ZonePlot>& f);

  // The footprint in world x, z (the plot is never rotated).
  platform::Vector2 WorldMin() const;
  platform::Vector2 WorldMax() const;

 protected:
  void Awake() override;
};
