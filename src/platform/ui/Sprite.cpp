#include "platform/ui/Sprite.h"

namespace platform::ui {

const std::vector<SpriteLevel>& Sprite::Levels() const {
  if (makeLevels) {
    // Taken out first, so the maker runs once. Sprites are made non-const and
    // handed out as const, so writing the levels here is sound.
    const std::function<void(Sprite&)> make = std::move(makeLevels);
    makeLevels = nullptr;
    make(const_cast<Sprite&>(*this));
  }
  return levels;
}

Vector2 Sprite::size() const {
  const std::vector<SpriteLevel>& made = Levels();
  return made.empty() ? Vector2{0.0f} : made.front().pixelSize;
}

const SpriteLevel& Sprite::LevelFor(float pixels) const {
  Levels();
  size_t best = 0;
  for (size_t i = 1; i < levels.size(); ++i) {
    if (levels[i].pixelSize.y >= pixels) best = i;
  }
  return levels[best];
}

}  // namespace platform::ui
