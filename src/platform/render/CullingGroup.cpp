/*
 * Tests stored spheres against the target camera's frustum, which each query derives afresh from
 * the camera.
 */
#include "platform/render/CullingGroup.h"

#include "platform/render/Camera.h"

namespace platform {

void CullingGroup::SetBoundingSphere(size_t index, const BoundingSphere& sphere) {
  // Setting index 4 in an empty group makes five spheres, with 0 to 3 default-constructed.
  if (index >= spheres.size()) spheres.resize(index + 1);
  spheres[index] = sphere;
}

bool CullingGroup::IsVisible(size_t index) const {
  const Camera* camera = target.Get();
  if (camera == nullptr || !camera->IsActiveAndEnabled() || index >= spheres.size()) return false;
  return camera->GetFrustum().Intersects(spheres[index]);
}

void CullingGroup::QueryVisible(std::vector<size_t>& out) const {
  out.clear();
  const Camera* camera = target.Get();
  if (camera == nullptr || !camera->IsActiveAndEnabled()) return;
  // Built once for the whole list, which is cheaper than calling IsVisible per sphere.
  const Frustum frustum = camera->GetFrustum();
  for (size_t i = 0; i < spheres.size(); ++i) {
    if (frustum.Intersects(spheres[i])) out.push_back(i);
  }
}

void CullingGroup::Dispose() {
  target.Reset();
  spheres.clear();
}

}  // namespace platform
