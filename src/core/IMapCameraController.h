#pragma once

#include "platform/core/Math.h"

namespace platform {
class Transform;
}

// The zone's top-down map camera, as the hub and the map popup use it. The
// progression layer's camera controller implements it.
class IMapCameraController {
 public:
  virtual ~IMapCameraController() = default;

  virtual void SetActiveState(bool active) = 0;
  // How far the camera may travel over the ground: (x max - x min, z max - z min).
  virtual platform::Vector2 GetBoundsSize() const = 0;
  // 0..1 across each bound; the camera keeps its height.
  virtual void SetPosition(float normalizedX, float normalizedY) = 0;
  virtual platform::Transform* MapCameraTransform() const = 0;
  // Where a ground point lies within the bounds, 0..1 each way, clamped.
  virtual platform::Vector2 NormalizedPositionOf(const platform::Vector3& groundPoint) const = 0;
  // Half the height of ground the camera shows.
  virtual float OrthographicSize() const = 0;

 protected:
  IMapCameraController() = default;
};
