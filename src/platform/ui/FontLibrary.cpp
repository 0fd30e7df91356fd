/*
 * Turns codepoints into glyph pictures in the UI atlas through FreeType, and gives the metrics and
 * kerning to lay them out. GetGlyph is the cached entry: it tries the text face, then the emoji
 * face, and passes on to Rasterise or RasteriseEmoji, which add the picture to the atlas. A face
 * has one active size at a time, so SelectSize comes before loading a glyph or reading
 * measurements. The scratch buffers are shared, so their contents last only until the next
 * rendering.
 */
#include "platform/ui/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/AppIdentity.h"
#include "platform/core/Log.h"

namespace platform::ui {

namespace {

FT_Library Lib(void* p) { return static_cast<FT_Library>(p); }
FT_Face Face(void* p) { return static_cast<FT_Face>(p); }

bool FileExists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Packs the codepoint from bit 32, the face from bit 28, the outline from bit 16 and the size
// below that. Codepoint 0x41, face 1, outline 2 and size 32 give 0x4110020020.
uint64_t GlyphKey(int face, int pixelSize, uint32_t codepoint, int outline) {
  return (uint64_t(codepoint) << 32) | (uint64_t(face & 0xf) << 28) | (uint64_t(outline & 0xff) << 16) |
         uint64_t(pixelSize & 0xffff);
}

// Copies a FreeType bitmap (top row first) into premultiplied RGBA, bottom row first.
void BitmapToRgba(const FT_Bitmap& bitmap, std::vector<uint8_t>& out) {
  const int w = static_cast<int>(bitmap.width);
  const int h = static_cast<int>(bitmap.rows);
  out.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int row = 0; row < h; ++row) {
    const uint8_t* src = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    uint8_t* dst = &out[static_cast<size_t>(h - 1 - row) * static_cast<size_t>(w) * 4];
    for (int x = 0; x < w; ++x) {
      if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
        // FreeType's BGRA is already premultiplied, so swapping red and blue is enough.
        dst[x * 4 + 0] = src[x * 4 + 2];
        dst[x * 4 + 1] = src[x * 4 + 1];
        dst[x * 4 + 2] = src[x * 4 + 0];
        dst[x * 4 + 3] = src[x * 4 + 3];
      } else {
        // One-bit rows hold the leftmost pixel in the highest bit: x = 10 is bit 5 of byte 1.
        // Coverage goes into all four channels, which makes premultiplied white that can take a
        // tint.
        const uint8_t c = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((src[x >> 3] >> (7 - (x & 7))) & 1) * 255 : src[x];
        dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = dst[x * 4 + 3] = c;
      }
    }
  }
}

// Weights of the source columns covered by each target column (box filter).
void ResizeAxis(const float* src, int srcLength, int srcStride, int lines, int lineStride, float* dst, int dstLength,
                int dstStride, int dstLineStride) {
  const float scale = float(srcLength) / float(dstLength);
  for (int line = 0; line < lines; ++line) {
    for (int i = 0; i < dstLength; ++i) {
      // From 3 samples to 2 the scale is 1.5: target 0 spans 0 to 1.5, takes sample 0 whole and
      // half of sample 1, and divides by 1.5. The strides let the same loop run along rows or
      // columns.
      const float a = float(i) * scale;
      const float b = float(i + 1) * scale;
      float sum[4] = {0, 0, 0, 0};
      for (int s = static_cast<int>(a); s < static_cast<int>(std::ceil(b)) && s < srcLength; ++s) {
        const float w = std::min(b, float(s + 1)) - std::max(a, float(s));
        const float* p = src + line * lineStride + s * srcStride;
        for (int c = 0; c < 4; ++c) sum[c] += p[c] * w;
      }
      float* q = dst + line * dstLineStride + i * dstStride;
      for (int c = 0; c < 4; ++c) q[c] = sum[c] / scale;
    }
  }
}

}  // namespace

// Needs positive sizes and sw * sh * 4 source bytes. The values between the passes stay in float,
// so rounding to bytes happens once.
void ResizeRgba(const std::vector<uint8_t>& source, int sw, int sh, std::vector<uint8_t>& target, int tw, int th) {
  std::vector<float> in(source.begin(), source.end());
  std::vector<float> mid(static_cast<size_t>(tw) * static_cast<size_t>(sh) * 4);
  std::vector<float> out(static_cast<size_t>(tw) * static_cast<size_t>(th) * 4);
  ResizeAxis(in.data(), sw, 4, sh, sw * 4, mid.data(), tw, 4, tw * 4);   // along rows
  ResizeAxis(mid.data(), sh, tw * 4, tw, 4, out.data(), th, tw * 4, 4);  // along columns
  target.resize(out.size());
  for (size_t i = 0; i < out.size(); ++i) target[i] = static_cast<uint8_t>(std::clamp(out[i] + 0.5f, 0.0f, 255.0f));
}

std::string FontLibrary::FindFontFile(std::string_view fileName) {
  std::vector<std::string> dirs;
  const std::string& variable = AppIdentity::Current().fontFolderVariable;
  // A folder named by the app's environment variable is searched first, so its fonts win over the
  // system's.
  if (const char* env = variable.empty() ? nullptr : std::getenv(variable.c_str())) dirs.emplace_back(env);
  for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/noto", "/usr/share/fonts/TTF",
                        "/usr/share/fonts/noto", "/usr/share/fonts/dejavu", "/usr/local/share/fonts",
                        "/usr/share/fonts/truetype", "/usr/share/fonts/noto-color-emoji"}) {
    dirs.emplace_back(d);
  }
  for (const std::string& dir : dirs) {
    std::string path = dir + "/" + std::string(fileName);
    if (FileExists(path)) return path;
  }
  return {};
}

FontLibrary::FontLibrary(UiAtlas& target) : atlas(target) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    Log::Error("FreeType did not start: the UI shows no text");
    return;
  }
  library = lib;
  // The order matters: FontStyle values and EmojiFace are used as indices into faces.
  const char* files[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "NotoColorEmoji.ttf"};
  for (int i = 0; i < 3; ++i) {
    const std::string path = FindFontFile(files[i]);
    FT_Face face = nullptr;
    if (path.empty() || FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
      Log::Warning(std::string("font ") + files[i] + " not found" + (i == 0 ? ": the UI shows no text" : ""));
      continue;
    }
    faces[static_cast<size_t>(i)] = face;
  }
  // Without a bold face, bold text uses the regular one.
  if (faces[1] == nullptr && faces[0] != nullptr) {
    // Opened a second time rather than shared: each slot tracks its own selected size, and the
    // destructor closes each slot.
    FT_Face face = nullptr;
    if (FT_New_Face(lib, FindFontFile(files[0]).c_str(), 0, &face) == 0) faces[1] = face;
  }
  // Without a stroker, Rasterise still draws outlined glyphs, but in their plain shape.
  FT_Stroker s = nullptr;
  if (FT_Stroker_New(lib, &s) == 0) stroker = s;
}

FontLibrary::~FontLibrary() {
  // The library goes last, as the stroker and the faces belong to it.
  if (stroker != nullptr) FT_Stroker_Done(static_cast<FT_Stroker>(stroker));
  for (void* f : faces) {
    if (f != nullptr) FT_Done_Face(Face(f));
  }
  if (library != nullptr) FT_Done_FreeType(Lib(library));
}

bool FontLibrary::SelectSize(int face, int pixelSize) {
  FT_Face f = Face(faces[static_cast<size_t>(face)]);
  if (f == nullptr) return false;
  if (selectedSize[static_cast<size_t>(face)] == pixelSize) return true;
  // Colour emoji come as fixed-size bitmaps, so the first strike is selected whatever size is
  // asked for, and scaling is left to the caller. A failure stores 0, so the next request tries
  // again.
  const bool ok =
      face == EmojiFace ? FT_Select_Size(f, 0) == 0 : FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize)) == 0;
  selectedSize[static_cast<size_t>(face)] = ok ? pixelSize : 0;
  return ok;
}

FontMetrics FontLibrary::Metrics(FontStyle style, int pixelSize) {
  const int face = static_cast<int>(style);
  // With no usable face, layout still gets proportions to work with: 20 pixels give 16, -4 and 20.
  if (!SelectSize(face, pixelSize)) return {float(pixelSize) * 0.8f, -float(pixelSize) * 0.2f, float(pixelSize)};
  const FT_Size_Metrics& m = Face(faces[static_cast<size_t>(face)])->size->metrics;
  // FreeType measures in 64ths of a pixel.
  return {float(m.ascender) / 64.0f, float(m.descender) / 64.0f, float(m.height) / 64.0f};
}

float FontLibrary::Kerning(const Glyph& left, const Glyph& right, int pixelSize) {
  // Kerning applies only within one text face; emoji and missing-glyph boxes get none.
  if (left.face != right.face || left.face == EmojiFace || !left.found || !right.found) return 0.0f;
  FT_Face f = Face(faces[static_cast<size_t>(left.face)]);
  if (f == nullptr || !FT_HAS_KERNING(f) || !SelectSize(left.face, pixelSize)) return 0.0f;
  FT_Vector k{};
  if (FT_Get_Kerning(f, left.index, right.index, FT_KERNING_DEFAULT, &k) != 0) return 0.0f;
  return float(k.x) / 64.0f;
}

const Glyph& FontLibrary::GetGlyph(FontStyle style, int pixelSize, uint32_t codepoint, int outline) {
  // Clamped before the key is built, so each value fits its bits and a size of 5000 shares the
  // entry of 1024.
  pixelSize = std::clamp(pixelSize, 1, 1024);
  outline = std::clamp(outline, 0, 64);
  const int textFace = static_cast<int>(style);
  const uint64_t key = GlyphKey(textFace, pixelSize, codepoint, outline);
  if (auto it = glyphs.find(key); it != glyphs.end()) return it->second;

  Glyph glyph;
  FT_Face text = Face(faces[static_cast<size_t>(textFace)]);
  FT_Face emoji = Face(faces[EmojiFace]);
  // The text face wins where both have the character; index 0 means the font lacks it.
  const FT_UInt textIndex = text != nullptr ? FT_Get_Char_Index(text, codepoint) : 0;
  const FT_UInt emojiIndex = textIndex == 0 && emoji != nullptr ? FT_Get_Char_Index(emoji, codepoint) : 0;
  if (emojiIndex != 0) {
    if (outline > 0) {
      // Colour pictures get no outline, but keep their advance.
      glyph = GetGlyph(style, pixelSize, codepoint, 0);
      // Only this outlined entry loses its picture; the recursive call, made with outline 0,
      // cached its own.
      glyph.page = -1;
    } else {
      glyph = RasteriseEmoji(emojiIndex, pixelSize);
    }
  } else if (text != nullptr) {
    glyph = Rasterise(textFace, textIndex, pixelSize, outline);  // index 0: the missing-glyph box
    glyph.found = textIndex != 0;
  }
  // Failures are cached too, so a glyph that could not be drawn or stored is not tried again.
  return glyphs.emplace(key, glyph).first->second;
}

Glyph FontLibrary::Rasterise(int face, uint32_t glyphIndex, int pixelSize, int outline) {
  Glyph glyph;
  glyph.face = face;
  glyph.index = glyphIndex;
  if (!SelectSize(face, pixelSize)) return glyph;
  FT_Face f = Face(faces[static_cast<size_t>(face)]);
  if (FT_Load_Glyph(f, glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return glyph;
  // Read before stroking, so outlined and plain versions advance the pen equally and stay aligned.
  glyph.advance = float(f->glyph->advance.x) / 64.0f;

  FT_Glyph ftGlyph = nullptr;
  if (FT_Get_Glyph(f->glyph, &ftGlyph) != 0) return glyph;
  if (outline > 0 && stroker != nullptr && ftGlyph->format == FT_GLYPH_FORMAT_OUTLINE) {
    FT_Stroker_Set(static_cast<FT_Stroker>(stroker), outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                   0);
    // Takes the outer border, whose filled shape covers the letter as well as its outline, and
    // frees the glyph it replaces.
    FT_Glyph_StrokeBorder(&ftGlyph, static_cast<FT_Stroker>(stroker), 0, 1);
  }
  if (FT_Glyph_To_Bitmap(&ftGlyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(ftGlyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    // A space has no pixels: it takes no atlas room and still returns its advance.
    if (bitmap.width > 0 && bitmap.rows > 0) {
      BitmapToRgba(bitmap, scratch);
      const UiAtlas::Placement p =
          atlas.Add(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), scratch.data());
      if (p.ok()) {
        const SpriteLevel level = atlas.LevelOf(p);
        glyph.page = level.page;
        glyph.uvMin = level.uvMin;
        glyph.uvMax = level.uvMax;
        glyph.size = level.pixelSize;
        // From the pen on the baseline to the picture's lower left corner, y up: top 10 with 13
        // rows gives -3, a descender.
        glyph.offset = {float(bitmapGlyph->left), float(bitmapGlyph->top) - float(bitmap.rows)};
      }
    }
  }
  FT_Done_Glyph(ftGlyph);
  return glyph;
}

bool FontLibrary::RenderEmojiStrike(uint32_t glyphIndex, std::vector<uint8_t>& rgba, int& width, int& height, int& left,
                                    int& top, float& advance) {
  // The constant size lets calls after the first successful one hit SelectSize's cache.
  if (!SelectSize(EmojiFace, -1)) return false;
  FT_Face f = Face(faces[EmojiFace]);
  if (FT_Load_Glyph(f, glyphIndex, FT_LOAD_COLOR) != 0) return false;
  if (f->glyph->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) {
    return false;
  }
  const FT_Bitmap& bitmap = f->glyph->bitmap;
  if (bitmap.width == 0 || bitmap.rows == 0) return false;
  BitmapToRgba(bitmap, rgba);
  width = static_cast<int>(bitmap.width);
  height = static_cast<int>(bitmap.rows);
  left = f->glyph->bitmap_left;
  top = f->glyph->bitmap_top;
  advance = float(f->glyph->advance.x) / 64.0f;
  return true;
}

Glyph FontLibrary::RasteriseEmoji(uint32_t glyphIndex, int pixelSize) {
  Glyph glyph;
  glyph.face = EmojiFace;
  glyph.index = glyphIndex;
  glyph.found = true;
  glyph.color = true;
  int w = 0, h = 0, left = 0, top = 0;
  float advance = 0.0f;
  if (!RenderEmojiStrike(glyphIndex, scratch, w, h, left, top, advance)) return glyph;
  const FT_Face f = Face(faces[EmojiFace]);
  const float strike = float(f->size->metrics.y_ppem);
  // An emoji is as tall as the text's em square.
  const float scale = float(pixelSize) / (strike > 0.0f ? strike : float(h));
  // A 136 by 128 picture from a strike of 128, shown at 32 pixels, has scale 0.25 and becomes 34
  // by 32. Tiny results are held at one pixel.
  const int tw = std::max(1, static_cast<int>(std::lround(float(w) * scale)));
  const int th = std::max(1, static_cast<int>(std::lround(float(h) * scale)));
  ResizeRgba(scratch, w, h, scratch2, tw, th);
  const UiAtlas::Placement p = atlas.Add(tw, th, scratch2.data());
  glyph.advance = advance * scale;
  if (p.ok()) {
    const SpriteLevel level = atlas.LevelOf(p);
    glyph.page = level.page;
    glyph.uvMin = level.uvMin;
    glyph.uvMax = level.uvMax;
    glyph.size = level.pixelSize;
    glyph.offset = {float(left) * scale, (float(top) - float(h)) * scale};
  }
  return glyph;
}

// Asks the emoji face alone; GetGlyph may still draw the character from the text face.
bool FontLibrary::HasEmoji(uint32_t codepoint) {
  FT_Face emoji = Face(faces[EmojiFace]);
  return emoji != nullptr && FT_Get_Char_Index(emoji, codepoint) != 0;
}

bool FontLibrary::TryRenderEmoji(uint32_t codepoint, int height, std::vector<uint8_t>& rgba, int& width,
                                 int& outHeight) {
  FT_Face emoji = Face(faces[EmojiFace]);
  if (emoji == nullptr) return false;
  const FT_UInt index = FT_Get_Char_Index(emoji, codepoint);
  if (index == 0) return false;
  int w = 0, h = 0, left = 0, top = 0;
  float advance = 0.0f;
  if (!RenderEmojiStrike(index, scratch, w, h, left, top, advance)) return false;
  // Pictures are never enlarged: a height of zero or less, or above the strike's, gives the
  // strike's own size.
  if (height <= 0 || height >= h) {
    rgba = scratch;
    width = w;
    outHeight = h;
    return true;
  }
  // Keeps the proportions: 136 by 128 at height 64 becomes 68 wide.
  width = std::max(1, static_cast<int>(std::lround(float(w) * float(height) / float(h))));
  outHeight = height;
  ResizeRgba(scratch, w, h, rgba, width, height);
  return true;
}

}  // namespace platform::ui
