#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
template <class T>
class Fields;
}  // namespace platform

namespace platform::ui {

class RectTransform;

// The root of a UI tree, and a layer: canvases draw in sortingOrder (higher on
// top; equal orders in the order they were enabled) and the top one is hit
// first. A canvas below another one is its own layer but is placed by its
// parent's layout.
//
// Screen space: laid out on a screen of referenceResolution (540×960) and
// scaled to the window; matchWidthOrHeight 0 keeps the width (taller screens
// get more room), 1 the height.
// World space: the rectangle (its RectTransform size) hangs at the object's
// position, one canvas unit being the Transform's scale in world units; with
// faceCamera it always faces the screen (labels, price tags, thought bubbles).
class Canvas final : public Component {
 public:
  // Authored fields of scene and prefab files.
  static void Describe(Fields<Canvas>& f);

  enum class RenderMode { ScreenSpace, WorldSpace };

  Canvas() { receivesUpdates = false; }

  RenderMode renderMode() const { return mode; }
  void SetRenderMode(RenderMode value) { mode = value; }
  int sortingOrder() const { return order; }
  void SetSortingOrder(int value) { order = value; }
  const Vector2& referenceResolution() const { return reference; }
  void SetReferenceResolution(const Vector2& value) { reference = value; }
  float matchWidthOrHeight() const { return match; }
  void SetMatchWidthOrHeight(float value) { match = math::Clamp01(value); }
  bool faceCamera() const { return billboard; }
  void SetFaceCamera(bool value) { billboard = value; }
  // World space: hidden where the scene stands in front of it (a floor badge
  // behind the keeper standing on it). Off, it is drawn over the scene.
  bool depthTest() const { return depthTested; }
  void SetDepthTest(bool value) { depthTested = value; }

  // Screen pixels per canvas unit, from the last layout (screen space), and
  // the size of the root rectangle in canvas units.
  float scaleFactor() const { return scale; }
  const Vector2& size() const { return canvasSize; }
  // Registration order, for stable sorting among equal orders.
  uint64_t EnableSerial() const { return serial; }

  RectTransform& rectTransform();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class UiSystem;
  RenderMode mode = RenderMode::ScreenSpace;
  int order = 0;
  Vector2 reference{540.0f, 960.0f};
  float match = 0.0f;
  bool billboard = true;
  bool depthTested = false;
  float scale = 1.0f;
  Vector2 canvasSize{540.0f, 960.0f};
  uint64_t serial = 0;
  // World space, from the last layout: seen by the camera, where its origin
  // lands on the screen, and canvas units to clip space when it lies flat.
  bool worldVisible = false;
  Vector2 worldAnchor{0.0f};
  Matrix4 worldToClip{1.0f};
  // Depth (normalised, -1 near) of the anchor, nudged towards the camera so
  // the canvas is not lost in the floor it lies on, and the nudge itself.
  float worldDepth = -1.0f;
  float worldDepthNudge = 0.0f;
  // A camera-facing canvas stands on the floor at its origin: below the
  // origin on screen it takes the (nudged) floor's depth, depth = x*sx + y*sy
  // + z over screen pixels, so its lower half never sinks into the floor.
  bool worldDepthHasFloor = false;
  Vector3 worldFloorDepth{0.0f};
};

}  // namespace platform::ui
