#pragma once

#include "platform/core/Math.h"
#include "platform/data/Fields.h"
#include "util/VLBehaviour.h"

// The one-shot effect of a region that did its job (paid off, confirmed): a
// burst of confetti that falls back and fades, then the object goes.
class RegionBurstEffect : public VLBehaviour {
 public:
  static constexpr float Lifetime = 1.6f;

  static void Describe(platform::Fields<RegionBurstEffect>& f);

 protected:
  void Start() override;

 private:
  int count = 28;
  platform::Color colorA{1.0f, 0.85f, 0.3f, 1.0f};
  platform::Color colorB{1.0f, 1.0f, 1.0f, 1.0f};
};
