/*
 * Turns emoji text into cached sprites whose pixels are rendered later, through a callback. Emoji
 * gives the sprite a makeLevels function that captures this object and calls MakeLevels, so the
 * destructor has to clear it in every cached sprite.
 */
#include "platform/ui/Icons.h"

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {

Icons::~Icons() {
  // A sprite may outlive the atlas it would be drawn into: it stays empty.
  for (auto& [codepoint, sprite] : cache) {
    if (sprite != nullptr) sprite->makeLevels = nullptr;
  }
}

SpritePtr Icons::Emoji(std::string_view utf8) {
  uint32_t codepoint = 0;
  for (size_t at = 0; at < utf8.size();) {
    codepoint = NextCodepoint(utf8, at);
    if (!IsInvisibleJoiner(codepoint)) break;
  }
  if (auto it = cache.find(codepoint); it != cache.end()) return it->second;
  std::shared_ptr<Sprite> result;
  if (codepoint != 0 && fonts.HasEmoji(codepoint)) {
    result = std::make_shared<Sprite>();
    result->name = std::string(utf8);
    result->makeLevels = [this, codepoint](Sprite& sprite) { MakeLevels(sprite, codepoint); };
  } else {
    Log::Warning("no emoji for '" + std::string(utf8) + "'");
  }
  // Misses are stored as null too, so a missing emoji is looked up and logged once.
  cache.emplace(codepoint, result);
  return result;
}

void Icons::MakeLevels(Sprite& sprite, uint32_t codepoint) {
  std::vector<uint8_t> pixels;
  std::vector<uint8_t> smaller;
  int width = 0;
  int height = 0;
  if (!fonts.TryRenderEmoji(codepoint, 0, pixels, width, height)) {
    Log::Warning("the emoji '" + sprite.name + "' could not be drawn");
    return;
  }
  // A picture 136 pixels wide gives levels 136, 68 and 34 wide. If a placement fails, the levels
  // already added stay usable.
  for (int level = 0; level < 3 && width >= 8; ++level) {
    const UiAtlas::Placement p = atlas.Add(width, height, pixels.data());
    if (!p.ok()) break;
    sprite.levels.push_back(atlas.LevelOf(p));
    const int w = width / 2;
    const int h = height / 2;
    ResizeRgba(pixels, width, height, smaller, w, h);
    pixels.swap(smaller);
    width = w;
    height = h;
  }
}

}  // namespace platform::ui
