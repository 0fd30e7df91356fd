/*
 * Paints one image in its different types and counts or samples pixels to see which part of the
 * rectangle is covered. At this screen size one canvas unit is one pixel, so expected areas can be
 * counted exactly where edges are straight. A high threshold proves that an area is solid, and a
 * low one over the whole screen proves that nothing was drawn elsewhere.
 */
#include "platform/ui/Image.h"

#include "platform/ui/RectTransform.h"
#include "support/UiFixture.h"

using platform::ui::Canvas;
using platform::ui::Image;
using platform::ui::UiFactory;

namespace {

// A red 200×100 image at the screen centre: 170..370 × 430..530.
class ImageTest : public testing_support::UiFixture {
 protected:
  ImageTest() : canvas(MakeCanvas()), image(UiFactory::CreateImage(canvas, "Image", {1, 0, 0, 1})) {
    image.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {200, 100});
  }
  Canvas& canvas;
  Image& image;
};

}  // namespace

TEST_F(ImageTest, PlainImageFillsItsRectangleWithItsColour) {
  Paint();
  EXPECT_EQ(CountInk(170, 430, 370, 530, 0.99f), 200 * 100);
  EXPECT_EQ(CountInk(0, 0, 540, 960, 0.01f), 200 * 100);
  const auto c = ColorAt(270, 480);
  EXPECT_NEAR(c.r, 1.0f, 0.01f);
  EXPECT_NEAR(c.g, 0.0f, 0.01f);
}

TEST_F(ImageTest, LinearFillCoversItsShareFromTheOrigin) {
  struct Case {
    Image::FillMethod method;
    Image::FillOrigin origin;
    int x0, y0, x1, y1;  // the filled part at 0.25
  };
  // A quarter of the 200 width is 50, giving 170..220 from the left or 320..370 from the right; a
  // quarter of the 100 height is 25.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, Image::FillOrigin::Left, 170, 430, 220, 530},
      {Image::FillMethod::Horizontal, Image::FillOrigin::Right, 320, 430, 370, 530},
      {Image::FillMethod::Vertical, Image::FillOrigin::Bottom, 170, 430, 370, 455},
      {Image::FillMethod::Vertical, Image::FillOrigin::Top, 170, 505, 370, 530},
  };
  image.SetType(Image::Type::Filled);
  image.SetFillAmount(0.25f);
  // One image serves all cases, so a change of method or origin has to show in the next paint.
  for (const Case& c : cases) {
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    Paint();
    const int area = (c.x1 - c.x0) * (c.y1 - c.y0);
    EXPECT_EQ(CountInk(c.x0, c.y0, c.x1, c.y1, 0.99f), area) << int(c.method) << "/" << int(c.origin);
    EXPECT_EQ(CountInk(0, 0, 540, 960, 0.01f), area);
  }
  // An empty fill must leave no sliver at the edge it starts from.
  image.SetFillAmount(0.0f);
  Paint();
  EXPECT_EQ(CountInk(0, 0, 540, 960, 0.01f), 0);
}

TEST_F(ImageTest, RadialFillSweepsFromItsStartSide) {
  image.rectTransform().SetSizeDelta({200, 200});  // 170..370 × 380..580, centre (270, 480)
  image.SetType(Image::Type::Filled);
  image.SetFillMethod(Image::FillMethod::Radial360);
  image.SetFillOrigin(Image::FillOrigin::Top);
  image.SetFillAmount(0.25f);
  image.SetFillClockwise(true);
  Paint();
  // A quarter clockwise from twelve o'clock: the top-right quadrant only.
  EXPECT_EQ(CountInk(272, 482, 370, 580, 0.99f), 98 * 98);
  // The areas stay two pixels clear of the centre lines, where the edge of the sweep may cover
  // pixels partly; hence 98 × 98 for a quadrant of 100 × 100.
  EXPECT_EQ(CountInk(170, 380, 268, 580, 0.01f), 0);
  EXPECT_EQ(CountInk(170, 380, 370, 478, 0.01f), 0);
  image.SetFillClockwise(false);
  Paint();
  EXPECT_EQ(CountInk(170, 482, 268, 580, 0.99f), 98 * 98) << "anticlockwise: top-left";
  image.SetFillAmount(0.6f);
  image.SetFillClockwise(true);
  Paint();
  const int total = CountInk(0, 0, 540, 960, 0.5f);
  // 0.6 of 40000 is 24000 pixels; the slack is for the slanted edge of the sweep.
  EXPECT_NEAR(total, 0.6f * 200 * 200, 400);
}

TEST_F(ImageTest, RoundedCornersAreCutAndStayRoundWhenStretched) {
  image.SetCornerRadius(30);
  Paint();
  // The arc's centre is at (200, 460) and this pixel is about 40 away from it, beyond the radius
  // of 30.
  EXPECT_LT(ColorAt(171, 431).a, 0.05f) << "corner pixel is outside the curve";
  EXPECT_LT(ColorAt(368, 528).a, 0.05f);
  EXPECT_GT(ColorAt(270, 480).a, 0.99f);
  EXPECT_GT(ColorAt(171, 480).a, 0.9f) << "straight edge stays solid";
  // The curve keeps its radius on a much wider image.
  image.rectTransform().SetSizeDelta({500, 100});  // 20..520
  Paint();
  EXPECT_LT(ColorAt(21, 431).a, 0.05f);
  // The curve ends at x 50. Had it been stretched with the image, 2.5 times wider, it would reach
  // x 95 and this pixel would be empty.
  EXPECT_GT(ColorAt(60, 431).a, 0.9f) << "past the 30-unit corner the bottom edge is solid";
}

TEST_F(ImageTest, PreservedAspectLetterboxesTheSprite) {
  image.SetSprite(ui.shapes().Circle());  // square
  image.SetPreserveAspect(true);
  Paint();
  // The sprite shrinks to 100×100 in the middle, 220..320, leaving 50 pixels free on either side.
  EXPECT_EQ(CountInk(170, 430, 220, 530, 0.01f), 0) << "a square in a 2:1 box leaves the sides empty";
  EXPECT_GT(ColorAt(270, 480).a, 0.99f);
}

TEST_F(ImageTest, SlicedSpriteDrawsNineParts) {
  image.SetSprite(ui.shapes().RoundedRect());
  image.SetType(Image::Type::Sliced);
  image.SetBorderScale(0.5f);  // 33-pixel borders become 16.5 units
  Paint();
  EXPECT_LT(ColorAt(171, 431).a, 0.05f);
  // Just past the left border, which ends at 170 + 16.5 = 186.5, so the bottom edge is already
  // solid.
  EXPECT_GT(ColorAt(190, 431).a, 0.9f);
  EXPECT_GT(ColorAt(270, 480).a, 0.99f);
}
