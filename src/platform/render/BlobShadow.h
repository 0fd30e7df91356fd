#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

template <class T>
class Fields;

// A soft round shadow on the ground under its object: cheap, readable from
// the high camera, and it tells how high a hopping item flies.
class BlobShadow : public Component {
 public:
  BlobShadow() { receivesUpdates = false; }
  explicit BlobShadow(float radius, float strength = 0.5f) : BlobShadow() {
    this->radius = radius;
    this->strength = strength;
  }

  static constexpr float Lift = 0.06f;

  float radius = 0.5f;        // world units at ground contact
  float strength = 0.5f;      // darkness in [0, 1]
  float groundHeight = 0.0f;  // world height of the ground it falls on
  float fadeHeight = 3.0f;    // above the ground by this much the shadow is gone

  // Where and how strong it is this frame; false when fully faded.
  bool Evaluate(Vector3& position, float& radiusOut, float& strengthOut) const;

  int registryIndex = -1;

  static void Describe(Fields<BlobShadow>& f);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
