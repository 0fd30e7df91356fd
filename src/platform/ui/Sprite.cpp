#include "platform/ui/Sprite.h"

namespace platform::ui {

const SpriteLevel& Sprite::LevelFor(float pixels) const {
  size_t best = 0;
  for (size_t i = 1; i < levels.size(); ++i) {
    if (levels[i].pixelSize.y >= pixels) best = i;
  }
  return levels[best];
}

}  // namespace platform::ui
