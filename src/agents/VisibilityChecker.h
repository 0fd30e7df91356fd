#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/CullingGroup.h"

namespace Tamberlin {

// "Is this spot on screen?" for effects nobody should pay for off screen.
// The sphere is placed once, when the component is created.
class VisibilityChecker : public platform::Component {
 public:
  VisibilityChecker() { receivesUpdates = false; }

  platform::Ref<platform::Transform> boundingSphereCenterPoint;
  float boundingSphereRadius = 1.0f;

  bool IsVisible();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::CullingGroup cullingGroup;
};

}  // namespace Tamberlin
