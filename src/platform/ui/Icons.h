#pragma once

#include <map>
#include <string_view>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiAtlas.h"

namespace platform::ui {

// Emoji pictures as sprites: every item, animal and button gets a recognisable
// icon without art files. Each is kept at the emoji face's size and at half
// and a quarter of it.
class Icons {
 public:
  Icons(FontLibrary& fonts, UiAtlas& atlas) : fonts(fonts), atlas(atlas) {}
  Icons(const Icons&) = delete;
  Icons& operator=(const Icons&) = delete;
  ~Icons();

  // The sprite of the first emoji in `utf8` ("🐧"), or null when the face
  // lacks it or no emoji font is installed. Its pixels are drawn into the
  // atlas when it is first drawn or measured.
  SpritePtr Emoji(std::string_view utf8);

 private:
  void MakeLevels(Sprite& sprite, uint32_t codepoint);

  FontLibrary& fonts;
  UiAtlas& atlas;
  std::map<uint32_t, std::shared_ptr<Sprite>> cache;  // by code point
};

}  // namespace platform::ui
