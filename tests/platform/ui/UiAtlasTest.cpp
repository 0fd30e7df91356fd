/*
 * Checks how small pictures are packed into shared texture pages and how changes to a page are
 * reported. Add() copies pixels into a page and returns a placement, which is not ok() when there
 * is no room. Each write marks its page as changed until MarkClean() is called. The last test puts
 * Shapes on top of an atlas and shows that a sprite is drawn into it on first use.
 */
#include "platform/ui/UiAtlas.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Shapes.h"

using platform::ui::UiAtlas;

namespace {

// The edges are half-open, so rectangles that merely touch do not overlap: with x = 0 and width 10
// against x = 10, the test 10 < 10 fails. Placements on different pages never overlap.
bool Overlap(const UiAtlas::Placement& a, const UiAtlas::Placement& b) {
  return a.page == b.page && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

TEST(UiAtlasTest, PicturesNeverOverlapAndKeepAGutter) {
  UiAtlas atlas(256, 4);
  // Four bytes per pixel, sized for the largest picture, 40×40. The smaller ones read only the
  // start of it.
  std::vector<uint8_t> pixels(40 * 40 * 4, 255);
  std::vector<UiAtlas::Placement> placed;
  const int sizes[][2] = {{10, 12}, {40, 40}, {7, 30}, {33, 5}, {20, 20}, {40, 10}, {12, 12}, {39, 39}};
  // One round covers 4560 pixels, so 20 rounds need 91200, more than the 65536 of one 256×256
  // page. A second page is therefore certain to be needed.
  for (int round = 0; round < 20; ++round) {
    for (const auto& s : sizes) {
      const UiAtlas::Placement p = atlas.Add(s[0], s[1], pixels.data());
      ASSERT_TRUE(p.ok());
      // Grow by one pixel each side: the gutters must not touch either.
      const UiAtlas::Placement grown{p.page, p.x - 1, p.y - 1, p.width + 2, p.height + 2};
      for (const auto& q : placed) EXPECT_FALSE(Overlap(grown, q));
      EXPECT_GE(p.x, 1);
      EXPECT_GE(p.y, 1);
      EXPECT_LE(p.x + p.width, 255);
      EXPECT_LE(p.y + p.height, 255);
      placed.push_back(p);
    }
  }
  EXPECT_GT(atlas.Pages().size(), 1u) << "a full page opens the next";
}

TEST(UiAtlasTest, RefusesWhatCannotFit) {
  UiAtlas atlas(64, 1);
  std::vector<uint8_t> pixels(64 * 64 * 4, 255);
  EXPECT_FALSE(atlas.Add(64, 10, pixels.data()).ok()) << "wider than a page with its gutter";
  EXPECT_TRUE(atlas.Add(60, 60, pixels.data()).ok());
  // The first picture leaves at most 4 free pixels beside or above it, and the limit of one page
  // rules out opening another.
  EXPECT_FALSE(atlas.Add(60, 60, pixels.data()).ok()) << "the only page is full";
}

TEST(UiAtlasTest, ChangesAreTrackedForUpload) {
  UiAtlas atlas(128);
  std::vector<uint8_t> pixels(8 * 8 * 4, 200);
  const UiAtlas::Placement a = atlas.Add(8, 8, pixels.data());
  const UiAtlas::Placement b = atlas.Add(8, 8, pixels.data());
  const UiAtlas::Page& page = atlas.Pages()[0];
  // One for each Add().
  EXPECT_EQ(page.version, 2u);
  EXPECT_TRUE(page.IsDirty());
  EXPECT_LE(page.dirtyX0, std::min(a.x, b.x));
  EXPECT_GE(page.dirtyX1, std::max(a.x + 8, b.x + 8));
  EXPECT_EQ(atlas.Texel(0, a.x + 3, a.y + 3).a, 200);
  atlas.MutablePage(0).MarkClean();
  EXPECT_FALSE(atlas.Pages()[0].IsDirty());
}

// Shapes are drawn into the atlas when first drawn or measured, once.
TEST(UiAtlasTest, AShapeIsDrawnIntoTheAtlasOnlyWhenFirstMeasured) {
  UiAtlas atlas(512);
  platform::ui::Shapes shapes(atlas);
  const platform::ui::SpritePtr circle = shapes.Circle();
  const platform::ui::SpritePtr white = shapes.White();
  // Reads the levels field directly, which draws nothing. size() and Levels() are the calls that
  // trigger the drawing.
  EXPECT_TRUE(circle->levels.empty()) << "nothing drawn yet";
  EXPECT_TRUE(atlas.Pages().empty()) << "the atlas is untouched";
  EXPECT_EQ(circle->size(), platform::Vector2(128.0f, 128.0f));
  ASSERT_EQ(atlas.Pages().size(), 1u);
  const uint32_t drawn = atlas.Pages()[0].version;
  EXPECT_EQ(&circle->Levels(), &circle->Levels());
  EXPECT_EQ(shapes.Circle(), circle) << "made once";
  // Has to come before the white sprite is used below, because drawing that one may change the
  // page's version too.
  EXPECT_EQ(atlas.Pages()[0].version, drawn) << "drawn once";
  const platform::ui::SpriteLevel& middle = white->Levels().front();
  EXPECT_EQ(middle.uvMin, middle.uvMax) << "the white square samples its middle only";
}
