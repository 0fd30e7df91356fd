/*
 * Builds view and projection matrices from the object's transform and the lens fields, and maps
 * points between world, viewport and screen space. Both directions go through ViewProjection(), so
 * a projected point and the ray through it agree. CameraSystem supplies the target size behind
 * aspect() and the screen conversions; without an engine or that module the default size stands
 * in.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/CameraSystem.h"

namespace platform {

Camera* Camera::main() {
  Engine* engine = Engine::Current();
  if (engine == nullptr) return nullptr;
  CameraSystem* system = engine->FindModule<CameraSystem>();
  return system == nullptr ? nullptr : system->MainCamera();
}

float Camera::aspect() const {
  Engine* engine = Engine::Current();
  CameraSystem* system = engine == nullptr ? nullptr : engine->FindModule<CameraSystem>();
  const Vector2 size = system == nullptr ? CameraSystem::DefaultTargetSize : system->TargetSize();
  // A target of zero height gives 1 instead of a division by zero; the default 540 by 960 gives
  // 0.5625.
  return size.y > 0.0f ? size.x / size.y : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
  // The scene looks along +z; GL eye space looks along -z, hence the mirror.
  const Transform& t = transform();
  // Only position and rotation enter, so scaling the object does not distort the view.
  const Matrix4 world = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

Matrix4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic) {
    const float h = orthographicSize;
    // Half height 5 at aspect 0.5625 shows 2.8125 units to either side.
    return glm::ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspective(glm::radians(fieldOfView), a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 clip = ViewProjection() * Vector4(world, 1.0f);
  const Vector3 eye = Vector3(worldToCameraMatrix() * Vector4(world, 1.0f));
  // Under perspective w is 0 for points level with the eye, so a tiny value keeps the divide
  // finite.
  const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  // Clip range [-1, 1] becomes [0, 1]; eye z is negated so points in front get a positive
  // distance.
  return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Engine* engine = Engine::Current();
  CameraSystem* system = engine == nullptr ? nullptr : engine->FindModule<CameraSystem>();
  const Vector2 size = system == nullptr ? CameraSystem::DefaultTargetSize : system->TargetSize();
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * size.x, v.y * size.y, v.z};
}

Ray Camera::ViewportPointToRay(const Vector2& viewport) const {
  const Matrix4 inverse = glm::inverse(ViewProjection());
  const Vector2 ndc = viewport * 2.0f - 1.0f;
  Vector4 nearPoint = inverse * Vector4(ndc, -1.0f, 1.0f);
  Vector4 farPoint = inverse * Vector4(ndc, 1.0f, 1.0f);
  // Dividing by w undoes the perspective. The ray starts at the point with depth -1, on the near
  // plane, not at the camera's position.
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return {Vector3(nearPoint), glm::normalize(Vector3(farPoint - nearPoint))};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  Engine* engine = Engine::Current();
  CameraSystem* system = engine == nullptr ? nullptr : engine->FindModule<CameraSystem>();
  const Vector2 size = system == nullptr ? CameraSystem::DefaultTargetSize : system->TargetSize();
  return ViewportPointToRay(screen / size);
}

void Camera::OnEnable() {
  if (Engine* engine = Engine::Current()) engine->GetModule<CameraSystem>().Add(*this);
}

void Camera::OnDisable() {
  Engine* engine = Engine::Current();
  if (CameraSystem* system = engine == nullptr ? nullptr : engine->FindModule<CameraSystem>()) system->Remove(*this);
}

}  // namespace platform
