#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"

// The player's follow camera: after every frame's updates it eases its own
// object towards the target plus the offset it was placed at.
class CameraController : public platform::Component {
 public:
  static CameraController* Instance() { return instance.Get(); }

  platform::Vector3 offset{0.0f};
  platform::Ref<platform::Transform> targetFollow;
  float transitionSpeed = 5.0f;

  static void Describe(platform::Fields<CameraController>& f);

  // Back to the offset the camera had when created.
  void ResetOffset() { offset = originOffset; }
  const platform::Vector3& OriginOffset() const { return originOffset; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  static inline platform::Ref<CameraController> instance;
  platform::Vector3 originOffset{0.0f};
};
