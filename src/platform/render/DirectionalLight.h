#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

template <class T>
class Fields;

// The sun of the scene: light travels along the object's forward (+z).
class DirectionalLight : public Component {
 public:
  // Authored fields of scene and prefab files.
  static void Describe(Fields<DirectionalLight>& f);

  DirectionalLight() { receivesUpdates = false; }

  Color color{1.0f, 0.95f, 0.88f, 1.0f};
  float intensity = 0.85f;

  Vector3 Direction() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
