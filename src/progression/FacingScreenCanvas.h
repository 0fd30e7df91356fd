#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"

// Turns a world-space canvas (price labels, bubbles) to the main camera's
// rotation so it reads flat on screen; with `update` it keeps doing so.
class FacingScreenCanvas : public platform::Component {
 public:
  bool update = false;

  static void Describe(platform::Fields<FacingScreenCanvas>& f);

 protected:
  void Awake() override;
  void Update() override;

 private:
  platform::Ref<platform::Transform> canvasTransform;
  platform::Quaternion cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
