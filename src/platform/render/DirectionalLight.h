#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

// The sun of the scene: light travels along the object's forward (+z).
class DirectionalLight : public Component {
 public:
  DirectionalLight() { receivesUpdates = false; }

  Color color{1.0f, 0.95f, 0.88f, 1.0f};
  float intensity = 0.85f;

  Vector3 Direction() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
