#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace platform::ui {

// A picture in the UI atlas. Big pictures (emoji) carry smaller copies as
// further levels, and an Image draws the smallest level that still covers its
// size on screen, so icons stay smooth at every size.
struct SpriteLevel {
  int page = 0;
  Vector2 uvMin{0.0f};
  Vector2 uvMax{0.0f};
  Vector2 pixelSize{0.0f};
};

struct Sprite {
  std::string name;
  std::vector<SpriteLevel> levels;  // largest first; read them through Levels()
  // Nine-slice borders in pixels of the largest level: left, bottom, right, top.
  Vector4 border{0.0f};
  // Fills `levels` on first use: a sprite handed out before its pixels are
  // made (an emoji read with a scene) costs nothing until it is drawn or measured.
  mutable std::function<void(Sprite&)> makeLevels;

  const std::vector<SpriteLevel>& Levels() const;
  Vector2 size() const;
  bool HasBorder() const { return border.x > 0.0f || border.y > 0.0f || border.z > 0.0f || border.w > 0.0f; }
  // The smallest level at least `pixels` tall (the largest when none is).
  const SpriteLevel& LevelFor(float pixels) const;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace platform::ui
