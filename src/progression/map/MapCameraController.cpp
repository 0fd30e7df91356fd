/*
 * Converts between ground positions and map coordinates from 0 to 1, and moves the map camera by
 * them. SetPosition goes from normalized to world, NormalizedPositionOf the other way, both over
 * the same bounds. The methods that use the camera accept a missing transform.
 */
#include "progression/map/MapCameraController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/render/VirtualCamera.h"

void MapCameraController::Describe(platform::Fields<MapCameraController>& f) {
  f.Add("mapCameraTransform", &MapCameraController::mapCameraTransform)
      .Add("xBounds", &MapCameraController::xBounds)
      .Add("yBounds", &MapCameraController::yBounds);
}

void MapCameraController::Awake() {
  // Off until the map opens, so it never competes with the zone's cameras.
  SetActiveState(false);
}

void MapCameraController::SetActiveState(bool active) {
  if (platform::Transform* camera = mapCameraTransform.Get()) camera->gameObject().SetActive(active);
}

bool MapCameraController::IsActive() const {
  const platform::Transform* camera = mapCameraTransform.Get();
  return camera != nullptr && camera->gameObject().activeSelf();
}

platform::Vector2 MapCameraController::GetBoundsSize() const {
  // Each bounds vector holds the minimum in x and the maximum in y, so (-20, 30) gives a size of
  // 50.
  return {xBounds.y - xBounds.x, yBounds.y - yBounds.x};
}

void MapCameraController::SetPosition(float normalizedX, float normalizedY) {
  platform::Transform* camera = mapCameraTransform.Get();
  if (camera == nullptr) return;
  const platform::Vector3 now = camera->position();
  // With xBounds (-20, 30), 0.5 lands on x = 5. The second coordinate moves the camera along world
  // z, and its height is kept.
  camera->SetPosition({platform::math::Lerp(xBounds.x, xBounds.y, normalizedX), now.y,
                       platform::math::Lerp(yBounds.x, yBounds.y, normalizedY)});
}

namespace {

float MapCameraInverseLerp(float a, float b, float v) {
  // Bounds without extent, as by default, would divide by zero; the middle is returned instead.
  if (b - a == 0.0f) return 0.5f;
  // Points outside stick to the edge: 40 within (-20, 30) gives 1.2, clamped to 1.
  return platform::math::Clamp01((v - a) / (b - a));
}

}  // namespace

platform::Vector2 MapCameraController::NormalizedPositionOf(const platform::Vector3& groundPoint) const {
  return {MapCameraInverseLerp(xBounds.x, xBounds.y, groundPoint.x),
          MapCameraInverseLerp(yBounds.x, yBounds.y, groundPoint.z)};
}

float MapCameraController::OrthographicSize() const {
  const platform::Transform* camera = mapCameraTransform.Get();
  const platform::VirtualCamera* view = camera != nullptr ? camera->gameObject().GetComponent<platform::VirtualCamera>() : nullptr;
  // Without a camera to ask, 10 stands in, so callers get a usable size.
  return view != nullptr ? view->lens.orthographicSize : 10.0f;
}
