#pragma once

#include <glm/mat3x3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiTypes.h"

namespace platform {
template <class T>
class Fields;
}  // namespace platform

namespace platform::ui {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutGroup;
class RectMask;

// The rectangle of a UI object, placed in its parent's rectangle:
//   anchorMin/anchorMax  fractions of the parent rectangle the object hangs
//                        from (equal anchors: a point; apart: it stretches)
//   pivot                the point of the object (fractions of its size) that
//                        sits at the anchor and that it scales and turns about
//   anchoredPosition     pivot offset from the anchor, in canvas units
//   sizeDelta            size added to the anchors' span (with equal anchors,
//                        the size itself)
// Scale and z rotation come from the object's Transform (so scale tweens
// apply); its position is ignored. Children are drawn in sibling order, later
// ones on top. The layout results are refreshed by UiSystem before every
// hit test and draw.
class RectTransform final : public Component {
 public:
  // Authored fields of scene and prefab files.
  static void Describe(Fields<RectTransform>& f);

  RectTransform() { receivesUpdates = false; }

  const Vector2& anchorMin() const { return minAnchor; }
  const Vector2& anchorMax() const { return maxAnchor; }
  const Vector2& pivot() const { return pivotPoint; }
  const Vector2& anchoredPosition() const { return position; }
  const Vector2& sizeDelta() const { return delta; }
  void SetAnchorMin(const Vector2& value) { minAnchor = value; }
  void SetAnchorMax(const Vector2& value) { maxAnchor = value; }
  void SetAnchors(const Vector2& min, const Vector2& max) {
    minAnchor = min;
    maxAnchor = max;
  }
  void SetPivot(const Vector2& value) { pivotPoint = value; }
  void SetAnchoredPosition(const Vector2& value) { position = value; }
  void SetSizeDelta(const Vector2& value) { delta = value; }

  // Anchors, pivot and position at one point of the parent, with this size.
  void Place(const Vector2& anchor, const Vector2& anchoredPos, const Vector2& size);
  // Fills the parent, inset by `left, bottom, right, top`.
  void Stretch(float left = 0.0f, float bottom = 0.0f, float right = 0.0f, float top = 0.0f);

  // --- results of the last layout ---
  // The rectangle in this object's own space (origin at the pivot).
  const Rect& rect() const { return localRect; }
  // This object's space to canvas units (origin bottom-left of the root canvas).
  const glm::mat3& LocalToCanvas() const { return toCanvas; }
  Vector2 LocalToCanvasPoint(const Vector2& local) const;
  // Bounding box of the rectangle in canvas units.
  Rect CanvasRect() const;
  // The root canvas this object was last laid out under (null if none).
  Canvas* canvas() const { return rootCanvas; }
  // Screen pixels (origin bottom-left) to this object's space; false if the
  // object is not on a screen-space canvas.
  bool TryScreenToLocal(const Vector2& screen, Vector2& local) const;
  // The centre of the rectangle in screen pixels (screen-space canvases).
  Vector2 ScreenCenter() const;

  // UI parts on the same object, registered by themselves.
  Graphic* graphic() const { return attachedGraphic; }
  CanvasGroup* group() const { return attachedGroup; }
  RectMask* mask() const { return attachedMask; }
  Canvas* ownCanvas() const { return attachedCanvas; }
  LayoutGroup* layoutGroup() const { return attachedLayout; }
  void Attach(Graphic* value) { attachedGraphic = value; }
  void Attach(CanvasGroup* value) { attachedGroup = value; }
  void Attach(RectMask* value) { attachedMask = value; }
  void Attach(Canvas* value) { attachedCanvas = value; }
  void Attach(LayoutGroup* value) { attachedLayout = value; }

  // The object's RectTransform, added if it has none.
  static RectTransform& Of(GameObject& object);

 private:
  friend class UiSystem;

  Vector2 minAnchor{0.5f};
  Vector2 maxAnchor{0.5f};
  Vector2 pivotPoint{0.5f};
  Vector2 position{0.0f};
  Vector2 delta{100.0f, 100.0f};

  Rect localRect;
  glm::mat3 toCanvas{1.0f};
  Canvas* rootCanvas = nullptr;
  Graphic* attachedGraphic = nullptr;
  CanvasGroup* attachedGroup = nullptr;
  RectMask* attachedMask = nullptr;
  Canvas* attachedCanvas = nullptr;
  LayoutGroup* attachedLayout = nullptr;
};

}  // namespace platform::ui
