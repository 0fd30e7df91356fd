#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Frustum.h"

namespace platform {

template <class T>
class Fields;

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Renders the scene as seen from its object: forward (+z) is the view
// direction, up (+y) the screen's up. The zone cameras are orthographic and
// look down at a fixed angle set by the object's rotation.
class Camera : public Component {
 public:
  // Authored fields of scene and prefab files.
  static void Describe(Fields<Camera>& f);

  enum class ClearFlags { Color, DepthOnly, Nothing };

  Camera() { receivesUpdates = false; }

  // The enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();

  bool orthographic = true;
  float orthographicSize = 5.0f;  // half the view height in world units
  float fieldOfView = 40.0f;      // vertical, degrees, when not orthographic
  float nearClipPlane = 0.3f;
  float farClipPlane = 500.0f;
  ClearFlags clearFlags = ClearFlags::Color;
  Color backgroundColor{0.53f, 0.74f, 0.80f, 1.0f};
  float depth = 0.0f;          // cameras draw in increasing depth
  uint32_t cullingMask = ~0u;  // bit per GameObject layer

  // Width over height of the render target (the portrait screen by default).
  float aspect() const;
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;
  Matrix4 ViewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }
  Frustum GetFrustum() const { return Frustum::FromViewProjection(ViewProjection()); }
  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u) != 0; }

  // Viewport: (0,0) bottom-left to (1,1) top-right; z is the distance in front.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  // Screen: logical pixels of the target, origin bottom-left.
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Ray ViewportPointToRay(const Vector2& viewport) const;
  Ray ScreenPointToRay(const Vector2& screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
