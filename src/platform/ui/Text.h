#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/FontLibrary.h"
#include "platform/ui/Graphic.h"

namespace platform {
template <class T>
class Fields;
}  // namespace platform

namespace platform::ui {

// A label. Glyphs come from DejaVu Sans (emoji from Noto Color Emoji) at the
// pixel size the screen needs, so text stays sharp at every window size.
// SetText compares and copies into storage that keeps its capacity, and the
// glyph layout reuses its buffers: updating a label every frame (a money
// counter) allocates nothing once its characters have been seen.
class Text final : public Graphic {
 public:
  // Authored fields of scene and prefab files.
  static void Describe(Fields<Text>& f);

  Text() { snapQuadsToPixels = true; }

  const std::string& text() const { return value; }
  void SetText(std::string_view text);

  int fontSize() const { return size; }
  void SetFontSize(int value);
  FontStyle fontStyle() const { return style; }
  void SetFontStyle(FontStyle value);
  TextAnchor alignment() const { return anchor; }
  void SetAlignment(TextAnchor value);
  // Lines break at spaces (or inside words too long for a line) to fit the width.
  bool wrap() const { return wrapLines; }
  void SetWrap(bool value);
  // Lines below the rectangle are dropped instead of drawn outside it.
  bool truncate() const { return truncateLines; }
  void SetTruncate(bool value);
  float lineSpacing() const { return spacing; }
  void SetLineSpacing(float value);
  // An outline of `width` canvas units around every glyph; width 0 removes it.
  void SetOutline(const Color& color, float width);
  float outlineWidth() const { return outline; }
  const Color& outlineColor() const { return outlineTint; }
  // Shrinks the font size (down to `minSize`) until the text fits its rectangle.
  void SetBestFit(bool enabled, int minSize = 10);
  bool bestFit() const { return fitToRect; }
  // The font size used by the last layout (smaller than fontSize with best fit).
  int fittedFontSize() const { return fittedSize; }

  // Size of the text on one line without wrapping, in canvas units at the
  // given screen scale (1: the reference screen).
  Vector2 PreferredSize(float pixelsPerUnit = 1.0f);
  // Number of lines in the last layout.
  int LineCount() const { return static_cast<int>(lines.size()); }

 protected:
  void BuildMesh(UiMesh& mesh, const MeshContext& context) override;

 private:
  struct PlacedGlyph {
    const Glyph* glyph;
    const Glyph* outline;
    float x;  // pen position on its line, in pixels
  };
  struct Line {
    size_t first;
    size_t end;
    float width;  // pixels
  };
  // Breaks the text into lines at pixel size `px` for a box `maxWidth` pixels wide.
  void LayOut(FontLibrary& fonts, int px, int outlinePx, float maxWidth);
  float BlockHeight(const FontMetrics& metrics) const;

  std::string value;
  int size = 24;
  FontStyle style = FontStyle::Regular;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  bool wrapLines = true;
  bool truncateLines = false;
  float spacing = 1.0f;
  float outline = 0.0f;
  Color outlineTint{0.0f, 0.0f, 0.0f, 1.0f};
  bool fitToRect = false;
  int minFitSize = 10;
  int fittedSize = 24;
  std::vector<PlacedGlyph> placed;
  std::vector<Line> lines;
};

}  // namespace platform::ui
