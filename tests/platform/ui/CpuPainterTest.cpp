/*
 * Feeds hand-made draw lists to the software painter and reads single pixels back, without any
 * canvas. A list holds vertices, indices and commands; the painter rasterises it with texels from
 * the atlas into a 16×16 target.
 */
#include "platform/ui/CpuPainter.h"

#include <gtest/gtest.h>

#include "platform/ui/Shapes.h"

using platform::ui::CpuPainter;
using platform::ui::DrawList;
using platform::ui::PackedColor;
using platform::ui::Shapes;
using platform::ui::UiAtlas;

namespace {

// A quad of two triangles from (x0, y0) to (x1, y1) sampling `uv`.
void AddQuad(DrawList& list, float x0, float y0, float x1, float y1, platform::Vector2 uv, PackedColor color) {
  // Taken before the vertices are added, so the indices stay right when the list already holds
  // other quads.
  const auto base = static_cast<uint32_t>(list.vertices.size());
  list.vertices.push_back({{x0, y0}, uv, color});
  list.vertices.push_back({{x1, y0}, uv, color});
  list.vertices.push_back({{x1, y1}, uv, color});
  list.vertices.push_back({{x0, y1}, uv, color});
  list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

TEST(CpuPainterTest, TrianglesSharingAnEdgeBlendEachPixelOnce) {
  UiAtlas atlas(64);
  Shapes shapes(atlas);
  const platform::Vector2 white = shapes.White()->Levels()[0].uvMin;
  DrawList list;
  AddQuad(list, 0, 0, 16, 16, white, {128, 0, 0, 128});  // half-transparent red
  // Six indices cover both triangles, and the false leaves clipping off.
  list.commands.push_back({0, 0, 6, false, {}});
  CpuPainter painter(16, 16);
  painter.Paint(list, atlas, {16, 16});
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // A pixel blended by both triangles would come out near 192, from 128 + 128 × 127 / 255.
      ASSERT_EQ(painter.PremultipliedAt(x, y).a, 128) << x << "," << y << " (the diagonal must not be drawn twice)";
    }
  }
}

TEST(CpuPainterTest, ClipRectangleLimitsDrawing) {
  UiAtlas atlas(64);
  Shapes shapes(atlas);
  DrawList list;
  AddQuad(list, 0, 0, 16, 16, shapes.White()->Levels()[0].uvMin, {255, 255, 255, 255});
  // The clip is a corner and a size: pixels 4..11 each way, 64 in all. Read as two corners it
  // would leave only 16.
  list.commands.push_back({0, 0, 6, true, {4, 4, 8, 8}});
  CpuPainter painter(16, 16);
  painter.Paint(list, atlas, {16, 16});
  int drawn = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) drawn += painter.PremultipliedAt(x, y).a > 0 ? 1 : 0;
  }
  EXPECT_EQ(drawn, 64);
  EXPECT_EQ(painter.PremultipliedAt(3, 3).a, 0);
  EXPECT_EQ(painter.PremultipliedAt(4, 4).a, 255);
}
