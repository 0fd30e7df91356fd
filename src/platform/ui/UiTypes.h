/*
 * Small value types shared by UI code: a rectangle with y pointing up, text anchors and colours.
 * Rectangles are stored as corner and size but intersected through their corners, and float
 * colours can be multiplied together or packed into bytes with alpha already applied.
 */
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/core/Math.h"

namespace platform::ui {

// Axis-aligned rectangle, y up.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 size() const { return {width, height}; }
  // All four edges count as inside, so a point on a border shared by two rectangles is in both.
  bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }

  static Rect FromMinMax(const Vector2& min, const Vector2& max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  static Rect Intersect(const Rect& a, const Rect& b) {
    const Vector2 lo = glm::max(a.min(), b.min());
    // Raising the upper corner to at least the lower one keeps sizes from going negative: x spans
    // 0 to 10 and 20 to 25 give 20 to 20, a width of 0 that IsEmpty reports.
    const Vector2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return FromMinMax(lo, hi);
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Where text sits in its rectangle.
enum class TextAnchor : uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Premultiplied RGBA8, the colour of a drawn vertex.
struct PackedColor {
  uint8_t r = 255;
  uint8_t g = 255;
  uint8_t b = 255;
  uint8_t a = 255;
  friend bool operator==(const PackedColor&, const PackedColor&) = default;
};

inline PackedColor Premultiply(const Color& c) {
  // Clamping keeps the cast in range and adding 0.5 rounds to nearest, so 0.5 becomes 128.
  auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  const float a = std::clamp(c.a, 0.0f, 1.0f);
  return {byte(c.r * a), byte(c.g * a), byte(c.b * a), byte(a)};
}

inline Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace platform::ui
