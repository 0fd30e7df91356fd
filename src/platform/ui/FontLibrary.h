#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiAtlas.h"

namespace platform::ui {

enum class FontStyle : uint8_t { Regular, Bold };

// One rasterised glyph in the atlas. Pixel units, y up, relative to the pen on
// the baseline.
struct Glyph {
  bool found = false;  // some face has it (else it is the missing-glyph box)
  bool color = false;  // a colour picture (emoji): drawn untinted
  int face = 0;
  uint32_t index = 0;  // glyph index in its face, for kerning
  int page = -1;       // -1: nothing to draw (a space)
  Vector2 uvMin{0.0f};
  Vector2 uvMax{0.0f};
  Vector2 offset{0.0f};  // bottom-left corner of the picture
  Vector2 size{0.0f};
  float advance = 0.0f;
};

struct FontMetrics {
  float ascender = 0.0f;
  float descender = 0.0f;  // negative
  float lineHeight = 0.0f;
};

// Text faces through FreeType: DejaVu Sans (regular and bold) for letters and
// Noto Color Emoji for what they lack. Glyphs are rasterised once per face,
// pixel size and outline width into the atlas and cached; the emoji face has
// one fixed size, so its pictures are scaled down in memory to the size asked.
class FontLibrary {
 public:
  explicit FontLibrary(UiAtlas& atlas);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool HasTextFont() const { return faces[0] != nullptr; }
  bool HasEmojiFont() const { return faces[EmojiFace] != nullptr; }

  // `outline` > 0: the glyph's outline ring of that many pixels instead of the
  // glyph itself (colour glyphs have none: their page is -1).
  const Glyph& GetGlyph(FontStyle style, int pixelSize, uint32_t codepoint, int outline = 0);
  FontMetrics Metrics(FontStyle style, int pixelSize);
  // Extra advance between two glyphs of the same face, in pixels.
  float Kerning(const Glyph& left, const Glyph& right, int pixelSize);

  // The emoji of `codepoint` as a premultiplied RGBA picture, bottom row
  // first, `height` pixels tall (0: the face's own size). False when missing.
  bool TryRenderEmoji(uint32_t codepoint, int height, std::vector<uint8_t>& rgba, int& width, int& outHeight);
  // Whether the emoji face has a picture for `codepoint`, without drawing it.
  bool HasEmoji(uint32_t codepoint);

  // Where a font file is installed, empty if nowhere (the identity's font folder variable first).
  static std::string FindFontFile(std::string_view fileName);

 private:
  static constexpr int EmojiFace = 2;
  bool SelectSize(int face, int pixelSize);
  bool RenderEmojiStrike(uint32_t glyphIndex, std::vector<uint8_t>& rgba, int& width, int& height, int& left, int& top,
                         float& advance);
  Glyph Rasterise(int face, uint32_t glyphIndex, int pixelSize, int outline);
  Glyph RasteriseEmoji(uint32_t glyphIndex, int pixelSize);

  UiAtlas& atlas;
  void* library = nullptr;       // FT_Library
  std::array<void*, 3> faces{};  // FT_Face: regular, bold, emoji
  std::array<int, 3> selectedSize{};
  void* stroker = nullptr;  // FT_Stroker
  std::unordered_map<uint64_t, Glyph> glyphs;
  std::vector<uint8_t> scratch;
  std::vector<uint8_t> scratch2;
};

// Downscales a premultiplied RGBA picture by area averaging.
void ResizeRgba(const std::vector<uint8_t>& source, int sourceWidth, int sourceHeight, std::vector<uint8_t>& target,
                int targetWidth, int targetHeight);

}  // namespace platform::ui
