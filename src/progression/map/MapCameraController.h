#pragma once

#include "core/IMapCameraController.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
class Transform;
}  // namespace platform

// The zone map's top-down camera: a virtual camera that goes live while the
// map is open and slides over the zone within its bounds (x and z on the ground).
class MapCameraController : public VLBehaviour, public IMapCameraController {
 public:
  platform::Ref<platform::Transform> mapCameraTransform;
  platform::Vector2 xBounds{0.0f, 0.0f};  // min, max of x
  platform::Vector2 yBounds{0.0f, 0.0f};  // min, max of z

  static void Describe(platform::Fields<MapCameraController>& f);

  MapCameraController() { receivesUpdates = false; }

  void SetActiveState(bool active) override;
  bool IsActive() const;
  platform::Vector2 GetBoundsSize() const override;
  void SetPosition(float normalizedX, float normalizedY) override;
  platform::Transform* MapCameraTransform() const override { return mapCameraTransform.Get(); }
  platform::Vector2 NormalizedPositionOf(const platform::Vector3& groundPoint) const override;
  float OrthographicSize() const override;

 protected:
  void Awake() override;
};
