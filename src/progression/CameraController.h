#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"

// The player's follow camera: after every frame's updates it eases its own
// object towards the target plus the offset it was placed at. With a follow
// area, the followed point is held inside it (x, z), so a zone as wide as the
// view scrolls only along its length and never shows the void past its sides.
class CameraController : public platform::Component {
 public:
  static CameraController* Instance() { return instance.Get(); }

  platform::Vector3 offset{0.0f};
  platform::Ref<platform::Transform> targetFollow;
  float transitionSpeed = 5.0f;
  bool limitFollowArea = false;
  platform::Vector2 followAreaMin{0.0f};  // x, z
  platform::Vector2 followAreaMax{0.0f};

  static void Describe(platform::Fields<CameraController>& f);

  // The point the camera keeps its offset from: the target, held in the follow area.
  platform::Vector3 FollowedPoint() const;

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
