#pragma once

#include "platform/core/Math.h"

namespace platform {

// A flat colour, lit by the scene's light unless unlit. Alpha below 1 draws
// the surface blended, after the opaque ones.
struct Material {
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  bool unlit = false;

  bool IsTransparent() const { return color.a < 0.999f; }
  friend bool operator==(const Material&, const Material&) = default;
};

// 0xRRGGBB, the way colours are written in palettes.
constexpr Color Hex(unsigned rgb, float alpha = 1.0f) {
  return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f, alpha};
}

}  // namespace platform
