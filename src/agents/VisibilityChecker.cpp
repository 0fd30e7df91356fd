#include "agents/VisibilityChecker.h"

#include "platform/render/Camera.h"

namespace Tamberlin {

void VisibilityChecker::Awake() {
  const platform::Transform* centre = boundingSphereCenterPoint.Get();
  const platform::Vector3 position = centre != nullptr ? centre->position() : transform().position();
  cullingGroup.SetTargetCamera(platform::Camera::main());
  cullingGroup.SetBoundingSpheres({platform::BoundingSphere{position, boundingSphereRadius}});
}

bool VisibilityChecker::IsVisible() {
  // A scene may create its camera after this object; bind to it when it exists.
  if (cullingGroup.targetCamera() == nullptr) cullingGroup.SetTargetCamera(platform::Camera::main());
  return cullingGroup.IsVisible(0);
}

void VisibilityChecker::OnDestroy() { cullingGroup.Dispose(); }

}  // namespace Tamberlin
