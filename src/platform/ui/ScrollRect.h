#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/RectTransform.h"

namespace platform {
template <class T>
class Fields;
}  // namespace platform

namespace platform::ui {

// A scrolling list: drag (or wheel) moves its content inside the viewport,
// with inertia after a flick and an elastic pull back past the ends. The
// content is a direct child of the viewport (itself by default), neither
// turned nor scaled; give the viewport a RectMask to clip the content.
// Motion runs on unscaled time, so lists scroll while the game is paused.
class ScrollRect final : public Component, public PointerReceiver {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  // Authored fields of scene and prefab files.
  static void Describe(Fields<ScrollRect>& f);

  RectTransform* content() const { return contentRect.Get(); }
  void SetContent(RectTransform* value) { contentRect = value; }
  RectTransform& viewport();
  void SetViewport(RectTransform* value) { viewportRect = value; }

  bool horizontal() const { return scrollX; }
  void SetHorizontal(bool value) { scrollX = value; }
  bool vertical() const { return scrollY; }
  void SetVertical(bool value) { scrollY = value; }
  MovementType movementType() const { return movement; }
  void SetMovementType(MovementType value) { movement = value; }
  void SetElasticity(float seconds) { elasticity = seconds; }
  void SetInertia(bool value) { inertia = value; }
  // Fraction of the speed kept after one second of gliding.
  void SetDecelerationRate(float value) { deceleration = value; }
  // Canvas units per wheel notch.
  void SetScrollSensitivity(float value) { sensitivity = value; }

  const Vector2& velocity() const { return speed; }
  void StopMovement() { speed = {0.0f, 0.0f}; }
  // 0 at the left / bottom end, 1 at the right / top end.
  Vector2 normalizedPosition();
  void SetNormalizedPosition(const Vector2& value);
  bool IsDragging() const { return dragging; }

  void OnUiPointerDown(const UiPointerEvent& event) override;
  bool HandlesDrag() const override { return true; }
  void OnUiBeginDrag(const UiPointerEvent& event) override;
  void OnUiDrag(const UiPointerEvent& event) override;
  void OnUiEndDrag(const UiPointerEvent& event) override;
  bool OnUiScroll(const Vector2& notches) override;

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  // The content's rectangle in the viewport's space, at `anchoredPosition`.
  Rect ContentBounds(const Vector2& anchoredPosition);
  // How far the content at `anchoredPosition` must move to sit within the viewport.
  Vector2 Offset(const Vector2& anchoredPosition);
  Vector2 Restrict(Vector2 delta) const;

  Ref<RectTransform> contentRect;
  Ref<RectTransform> viewportRect;
  bool scrollX = false;
  bool scrollY = true;
  MovementType movement = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float deceleration = 0.135f;
  float sensitivity = 30.0f;
  Vector2 speed{0.0f};
  bool dragging = false;
  Vector2 dragStart{0.0f};
  Vector2 dragTotal{0.0f};
  Vector2 previousPosition{0.0f};
};

}  // namespace platform::ui
