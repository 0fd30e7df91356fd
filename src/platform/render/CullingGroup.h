#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/render/Frustum.h"

namespace platform {

class Camera;

// Bounding spheres tested against a camera's view: "would anyone see this?"
// Answers come from the camera's pose as last drawn, so they are cheap and
// never depend on the GPU (a headless run answers the same).
class CullingGroup {
 public:
  CullingGroup() = default;
  explicit CullingGroup(Camera* camera) { SetTargetCamera(camera); }

  void SetTargetCamera(Camera* camera) { target = Ref<Camera>(camera); }
  Camera* targetCamera() const { return target.Get(); }

  void SetBoundingSpheres(std::vector<BoundingSphere> value) { spheres = std::move(value); }
  void SetBoundingSphere(size_t index, const BoundingSphere& sphere);
  size_t BoundingSphereCount() const { return spheres.size(); }

  // False when the index is out of range or the camera is gone or disabled.
  bool IsVisible(size_t index) const;
  // Indices of the visible spheres.
  void QueryVisible(std::vector<size_t>& out) const;
  void Dispose();

 private:
  Ref<Camera> target;
  std::vector<BoundingSphere> spheres;
};

}  // namespace platform
