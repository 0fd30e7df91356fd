/*
 * Places UI rectangles and converts points between an object's own space, canvas units and screen
 * pixels. Place and Stretch just write the authored values; the conversions read the rectangle,
 * matrix and root canvas left by the last layout, so they lag behind a change until the next one.
 * Screen pixels are canvas units times the root canvas's scale factor.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform::ui {

RectTransform& RectTransform::Of(GameObject& object) {
  if (RectTransform* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

void RectTransform::Place(const Vector2& anchor, const Vector2& anchoredPos, const Vector2& size) {
  minAnchor = maxAnchor = pivotPoint = anchor;
  position = anchoredPos;
  delta = size;
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  minAnchor = {0.0f, 0.0f};
  maxAnchor = {1.0f, 1.0f};
  pivotPoint = {0.5f, 0.5f};
  // Insets of 10 left and 30 right give position -10 and size -40: in a parent 200 wide the
  // rectangle is 160 wide, running from 10 to 170.
  position = {(left - right) * 0.5f, (bottom - top) * 0.5f};
  delta = {-(left + right), -(bottom + top)};
}

Vector2 RectTransform::LocalToCanvasPoint(const Vector2& local) const {
  const glm::vec3 p = toCanvas * glm::vec3(local, 1.0f);
  return {p.x, p.y};
}

Rect RectTransform::CanvasRect() const {
  // All four corners count, since a turned object's extremes need not be its min and max.
  const Vector2 corners[] = {LocalToCanvasPoint(localRect.min()), LocalToCanvasPoint(localRect.max()),
                             LocalToCanvasPoint({localRect.x, localRect.yMax()}),
                             LocalToCanvasPoint({localRect.xMax(), localRect.y})};
  Vector2 lo = corners[0];
  Vector2 hi = corners[0];
  for (const Vector2& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return Rect::FromMinMax(lo, hi);
}

bool RectTransform::TryScreenToLocal(const Vector2& screen, Vector2& local) const {
  if (rootCanvas == nullptr || rootCanvas->renderMode() != Canvas::RenderMode::ScreenSpace) return false;
  const float scale = rootCanvas->scaleFactor();
  if (scale <= 0.0f) return false;
  const float det = glm::determinant(toCanvas);
  // A zero scale flattens the matrix, which then has no inverse.
  if (std::abs(det) < 1e-12f) return false;
  const glm::vec3 p = glm::inverse(toCanvas) * glm::vec3(screen / scale, 1.0f);
  local = {p.x, p.y};
  return true;
}

Vector2 RectTransform::ScreenCenter() const {
  const float scale = rootCanvas != nullptr ? rootCanvas->scaleFactor() : 1.0f;
  return LocalToCanvasPoint(localRect.center()) * scale;
}

}  // namespace platform::ui
