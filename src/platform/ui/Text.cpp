/*
 * Turns a UTF-8 string into lines of glyphs and those into textured quads. The setters store a
 * value and mark the graphic dirty; BuildMesh picks a pixel size, has LayOut break the text,
 * repeats that at smaller sizes for best fit, and places the lines by the anchor. PreferredSize
 * measures with the same LayOut and the same buffers, so it overwrites the drawn layout and must
 * mark the text dirty. Layout works in screen pixels; results are divided by the pixels per unit.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace platform::ui {

void Text::SetText(std::string_view text) {
  // Writing an unchanged label every frame stops here and causes no rebuild.
  if (text == value) return;
  value.assign(text.data(), text.size());
  SetDirty();
}
void Text::SetFontSize(int value) {
  size = std::max(1, value);
  SetDirty();
}
void Text::SetFontStyle(FontStyle value) {
  style = value;
  SetDirty();
}
void Text::SetAlignment(TextAnchor value) {
  anchor = value;
  SetDirty();
}
void Text::SetWrap(bool value) {
  wrapLines = value;
  SetDirty();
}
void Text::SetTruncate(bool value) {
  truncateLines = value;
  SetDirty();
}
void Text::SetLineSpacing(float value) {
  spacing = value;
  SetDirty();
}
void Text::SetOutline(const Color& color, float width) {
  outlineTint = color;
  outline = std::max(0.0f, width);
  SetDirty();
}
void Text::SetBestFit(bool enabled, int minSize) {
  fitToRect = enabled;
  minFitSize = std::max(1, minSize);
  SetDirty();
}

void Text::LayOut(FontLibrary& fonts, int px, int outlinePx, float maxWidth) {
  placed.clear();
  lines.clear();
  size_t lineStart = 0;
  float pen = 0.0f;
  size_t breakAt = SIZE_MAX;  // index in `placed` of the last space on this line
  const Glyph* previous = nullptr;
  auto endLine = [&](size_t end, float width) {
    lines.push_back({lineStart, end, width});
    lineStart = end;
  };
  for (size_t at = 0; at < value.size();) {
    const uint32_t cp = NextCodepoint(value, at);
    if (cp == '\n') {
      endLine(placed.size(), pen);
      pen = 0.0f;
      breakAt = SIZE_MAX;
      previous = nullptr;
      continue;
    }
    if (IsInvisibleJoiner(cp) || cp == '\r') continue;
    const Glyph& g = fonts.GetGlyph(style, px, cp);
    const Glyph* o = outlinePx > 0 ? &fonts.GetGlyph(style, px, cp, outlinePx) : nullptr;
    if (previous != nullptr) pen += fonts.Kerning(*previous, g, px);
    // A space may overhang the limit, since it can end the line undrawn. The last test keeps at
    // least one glyph on each wrapped line: without it, a glyph wider than the box would first
    // close an empty line.
    if (wrapLines && cp != ' ' && pen + g.advance > maxWidth && placed.size() > lineStart) {
      if (breakAt != SIZE_MAX) {
        // Break at the last space: it ends the line and is not drawn.
        const float width = placed[breakAt].x;
        // With a limit of 100 and advances of 20, "aaa bbb" breaks at the second b: the space sits
        // at 60, so the line is 60 wide, the first b moves from 80 to 0 and the pen from 100 to
        // 20.
        const float shift = placed[breakAt].x + placed[breakAt].glyph->advance;
        endLine(breakAt, width);
        lineStart = breakAt + 1;
        for (size_t i = lineStart; i < placed.size(); ++i) placed[i].x -= shift;
        pen -= shift;
      } else {
        endLine(placed.size(), pen);
        pen = 0.0f;
      }
      breakAt = SIZE_MAX;
    }
    if (cp == ' ') breakAt = placed.size();
    placed.push_back({&g, o, pen});
    pen += g.advance;
    previous = &g;
  }
  endLine(placed.size(), pen);
  // Trailing spaces do not count towards a line's width.
  for (Line& line : lines) {
    // A page below zero means the glyph has no picture. Only the width shrinks: the glyphs stay in
    // the line and BuildMesh skips them.
    size_t end = line.end;
    while (end > line.first && placed[end - 1].glyph->page < 0 && placed[end - 1].glyph->advance > 0.0f) {
      line.width = placed[end - 1].x;
      --end;
    }
  }
}

float Text::BlockHeight(const FontMetrics& m) const {
  const float lineHeight = m.lineHeight * spacing;
  // Only the gaps between baselines scale with the spacing. Three lines of height 20 with ascender
  // 15 and descender -5 give 2 * 20 + 20 = 60. The max keeps the unsigned subtraction from
  // wrapping when there are no lines.
  return float(std::max<size_t>(lines.size(), 1) - 1) * lineHeight + (m.ascender - m.descender);
}

Vector2 Text::PreferredSize(float pixelsPerUnit) {
  UiSystem* ui = UiSystem::Current();
  if (ui == nullptr) return {0.0f, 0.0f};
  const int px = std::max(1, static_cast<int>(std::lround(float(size) * pixelsPerUnit)));
  const bool wasWrapping = wrapLines;
  // With wrapping off the zero width passed below is never looked at, but newlines still start new
  // lines.
  wrapLines = false;
  LayOut(ui->fonts(), px, 0, 0.0f);
  wrapLines = wasWrapping;
  float width = 0.0f;
  for (const Line& l : lines) width = std::max(width, l.width);
  const FontMetrics m = ui->fonts().Metrics(style, px);
  SetDirty();  // the glyph buffers now hold this layout
  return Vector2{width, BlockHeight(m)} / pixelsPerUnit;
}

void Text::BuildMesh(UiMesh& mesh, const MeshContext& context) {
  FontLibrary& fonts = context.ui.fonts();
  const float ppu = context.pixelsPerUnit;
  const Rect& rect = context.rect;
  const float boxWidth = rect.width * ppu;
  const float boxHeight = rect.height * ppu;
  const int outlinePx = outline > 0.0f ? std::max(1, static_cast<int>(std::lround(outline * ppu))) : 0;

  // Best fit: the largest size from fontSize down whose block fits the box.
  int px = std::max(1, static_cast<int>(std::lround(float(size) * ppu)));
  FontMetrics metrics = fonts.Metrics(style, px);
  LayOut(fonts, px, outlinePx, boxWidth);
  if (fitToRect) {
    const int minPx = std::max(1, static_cast<int>(std::lround(float(minFitSize) * ppu)));
    auto fits = [&] {
      float widest = 0.0f;
      for (const Line& l : lines) widest = std::max(widest, l.width);
      return BlockHeight(metrics) <= boxHeight + 0.5f && widest <= boxWidth + 0.5f;
    };
    while (px > minPx && !fits()) {
      // Steps down by about a tenth, as in 24, 21, 18, 16, and keeps the first size that fits, or
      // minPx even if that does not. The metrics must be fetched again before the next test,
      // because fits() reads them.
      px = std::max(minPx, std::min(px - 1, px * 9 / 10));
      metrics = fonts.Metrics(style, px);
      LayOut(fonts, px, outlinePx, boxWidth);
    }
  }
  fittedSize = static_cast<int>(std::lround(float(px) / ppu));

  // Vertical placement of the first baseline, in pixels from the box bottom.
  const float lineHeight = metrics.lineHeight * spacing;
  const float block = BlockHeight(metrics);
  // Relies on TextAnchor counting from the upper left in rows of three: 5 gives row 1, column 2.
  const int row = static_cast<int>(anchor) / 3;  // 0 upper, 1 middle, 2 lower
  const int column = static_cast<int>(anchor) % 3;
  // Heights grow upwards: in a box of 100, a block of 40 has its top at 100, 70 or 40.
  float top = boxHeight;  // top of the block
  if (row == 1) top = boxHeight * 0.5f + block * 0.5f;
  if (row == 2) top = block;
  const float firstBaseline = top - metrics.ascender;

  const PackedColor outlineColor = Premultiply(outlineTint);
  // All outlines go in before any fill, so the outline of one glyph does not cover its neighbour.
  for (int pass = outlinePx > 0 ? 0 : 1; pass < 2; ++pass) {
    for (size_t li = 0; li < lines.size(); ++li) {
      const Line& line = lines[li];
      const float baseline = firstBaseline - float(li) * lineHeight;
      if (truncateLines && baseline + metrics.descender < -0.5f) break;
      float left = 0.0f;
      if (column == 1) left = (boxWidth - line.width) * 0.5f;
      if (column == 2) left = boxWidth - line.width;
      for (size_t i = line.first; i < line.end; ++i) {
        const PlacedGlyph& p = placed[i];
        const Glyph* g = pass == 0 ? p.outline : p.glyph;
        if (g == nullptr || g->page < 0) continue;
        // Whole-pixel pen positions keep the rasterised glyphs crisp.
        const Vector2 origin{std::round(left + p.x), std::round(baseline)};
        const Vector2 min = rect.min() + (origin + g->offset) / ppu;
        const Vector2 max = min + g->size / ppu;
        if (pass == 0) {
          mesh.AddQuad(g->page, min, max, g->uvMin, g->uvMax, outlineColor, true);
        } else {
          mesh.AddQuad(g->page, min, max, g->uvMin, g->uvMax, PackedColor{}, g->color);
        }
      }
    }
  }
}

}  // namespace platform::ui
