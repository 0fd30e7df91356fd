/*
 * Verifies the arithmetic that turns anchors, pivot, position and size into rectangles, and its
 * conversions between local, canvas and screen space. Anchors pick a part of the parent, the size
 * is added to that span, and the pivot is the point that the position moves and that scale and
 * rotation turn about. Rectangles are in canvas units with y upwards, and the canvas scale
 * converts them to pixels. Results are read after ui.UpdateLayout.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "support/UiFixture.h"

using platform::Vector2;
using platform::ui::Canvas;
using platform::ui::Rect;
using platform::ui::RectTransform;
using platform::ui::UiFactory;

namespace {

class RectTransformTest : public testing_support::UiFixture {
 protected:
  RectTransformTest() : canvas(MakeCanvas()) {}
  Canvas& canvas;
};

// Allows a thousandth of a unit for float rounding in each of the four values.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheRectangle) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;  // canvas units on the 540×960 screen
  };
  // In the top stretch the width is 540 - 40 = 500 and the upper edge 960 - 10 = 950, so the
  // bottom is at 850. In the bottom-right case the pivot lands on (480, 40), and half of 80×40 is
  // taken off to reach (440, 20).
  const std::vector<Case> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {220, 455, 100, 50}},
      {"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {230, 435, 100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 880, 100, 50}},
      {"bottom-right, pivot centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {-60, 40}, {80, 40}, {440, 20, 80, 40}},
      {"stretched across the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 100}, {20, 850, 500, 100}},
      {"stretched everywhere", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 960}},
      {"lower half", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 480}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rectangles of earlier cases stay on the canvas as siblings and must not influence the new
    // one.
    RectTransform& rt = UiFactory::CreateRect(canvas, c.what);
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetAnchoredPosition(c.position);
    rt.SetSizeDelta(c.size);
    ui.UpdateLayout();
    ExpectRect(rt.CanvasRect(), c.expected);
    // A width of 100 with a centred pivot starts at -50, and with a left pivot at 0.
    EXPECT_NEAR(rt.rect().x, -c.pivot.x * c.expected.width, 1e-3f) << "local space starts at the pivot";
  }
}

TEST_F(RectTransformTest, ChildrenLayOutInsideTheirParent) {
  RectTransform& panel = UiFactory::CreateRect(canvas, "Panel");
  panel.Place({0.5f, 0.5f}, {0, 0}, {300, 200});  // 120..420 × 380..580
  RectTransform& child = UiFactory::CreateRect(panel, "Child");
  child.SetAnchors({1, 1}, {1, 1});
  child.SetPivot({1, 1});
  child.SetAnchoredPosition({-10, -10});
  child.SetSizeDelta({50, 20});
  RectTransform& inset = UiFactory::CreateRect(panel, "Inset");
  // The insets go left, bottom, right, top: 120 + 10 and 380 + 20 for the corner, 300 - 40 and 200
  // - 60 for the size.
  inset.Stretch(10, 20, 30, 40);
  ui.UpdateLayout();
  // The pivot sits 10 inside the panel's top-right corner, at (410, 570), and the child's 50×20
  // extends left and down from it.
  ExpectRect(child.CanvasRect(), {360, 550, 50, 20});
  ExpectRect(inset.CanvasRect(), {130, 400, 260, 140});
}

TEST_F(RectTransformTest, TransformScaleAndRotationTurnAboutThePivot) {
  RectTransform& rt = UiFactory::CreateRect(canvas, "Box");
  rt.Place({0.5f, 0.5f}, {0, 0}, {100, 50});
  rt.transform().SetLocalScale({2, 2, 1});
  ui.UpdateLayout();
  // Doubled about the centre (270, 480), so every edge moves outwards and the middle stays.
  ExpectRect(rt.CanvasRect(), {170, 430, 200, 100});
  // Scale is reset so that the next result comes from the rotation alone.
  rt.transform().SetLocalScale({1, 1, 1});
  rt.transform().SetLocalEulerAngles({0, 0, 90});
  ui.UpdateLayout();
  // Width and height swap, since the result is the upright box around the turned rectangle.
  ExpectRect(rt.CanvasRect(), {245, 430, 50, 100});
  // A quarter turn counter-clockwise: the local right edge now faces up.
  const Vector2 right = rt.LocalToCanvasPoint({50, 0});
  EXPECT_NEAR(right.x, 270, 1e-3f);
  EXPECT_NEAR(right.y, 530, 1e-3f);
}

TEST_F(RectTransformTest, CanvasScalesToOtherScreens) {
  RectTransform& top = UiFactory::CreateRect(canvas, "Top");
  top.SetAnchors({0, 1}, {1, 1});
  top.SetPivot({0.5f, 1});
  top.SetSizeDelta({0, 100});
  RectTransform& button = UiFactory::CreateRect(canvas, "Button");
  button.Place({0.5f, 0.5f}, {0, 0}, {200, 80});
  struct Case {
    Vector2 screen;
    float match;
    float scale;
    Vector2 canvasSize;
  };
  // The reference size is 540×960. Match 0 scales by width: 1080 / 540 = 2, so a height of 2340
  // becomes 1170 units. Match 1 scales by height: 2340 / 960 = 2.4375, which leaves 1080 / 2.4375
  // = 443.077 units of width.
  const std::vector<Case> cases = {
      {{540, 960}, 0.0f, 1.0f, {540, 960}},           {{1080, 1920}, 0.0f, 2.0f, {540, 960}},
      {{270, 480}, 0.0f, 0.5f, {540, 960}},           {{1080, 2340}, 0.0f, 2.0f, {540, 1170}},
      {{1080, 2340}, 1.0f, 2.4375f, {443.077f, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    // The same canvas and children go through every screen, so an earlier scale must not linger
    // after the update.
    SetScreen(c.screen.x, c.screen.y);
    canvas.SetMatchWidthOrHeight(c.match);
    ui.UpdateLayout();
    EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas.size().x, c.canvasSize.x, 1e-2f);
    EXPECT_NEAR(canvas.size().y, c.canvasSize.y, 1e-2f);
    // The bar still runs along the top edge of the screen, the button sits in the middle.
    const Rect bar = top.CanvasRect();
    // CanvasRect is in canvas units and has to be multiplied by the scale before it is compared
    // with pixels.
    EXPECT_NEAR(bar.yMax() * c.scale, c.screen.y, 0.01f);
    EXPECT_NEAR(bar.width * c.scale, c.screen.x, 0.01f);
    // Already in pixels, unlike CanvasRect, so no scale is applied to it.
    const Vector2 centre = button.ScreenCenter();
    EXPECT_NEAR(centre.x, c.screen.x / 2, 0.01f);
    EXPECT_NEAR(centre.y, c.screen.y / 2, 0.01f);
    EXPECT_NEAR(button.CanvasRect().width * c.scale, 200 * c.scale, 0.01f) << "sizes scale with the screen";
  }
}

TEST_F(RectTransformTest, ScreenPointsMapToLocalSpace) {
  SetScreen(1080, 1920);
  RectTransform& rt = UiFactory::CreateRect(canvas, "Box");
  rt.Place({0, 0}, {100, 100}, {50, 50});  // pivot bottom-left at canvas (100, 100)
  ui.UpdateLayout();
  Vector2 local;
  // The scale is 2, so (220, 260) is canvas point (110, 130), which is (10, 30) from the pivot.
  // The assertion ends the test on failure, before the output value is read.
  ASSERT_TRUE(rt.TryScreenToLocal({220, 260}, local));
  EXPECT_NEAR(local.x, 10, 1e-3f);
  EXPECT_NEAR(local.y, 30, 1e-3f);
}

TEST_F(RectTransformTest, InactiveSubtreesAreNotLaidOut) {
  RectTransform& panel = UiFactory::CreateRect(canvas, "Panel");
  RectTransform& child = UiFactory::CreateRect(panel, "Child");
  panel.gameObject().SetActive(false);
  ui.UpdateLayout();
  // The child is active itself, but its inactive parent is enough to leave it without a canvas.
  EXPECT_EQ(child.canvas(), nullptr);
  panel.gameObject().SetActive(true);
  ui.UpdateLayout();
  // Switching the parent back on is sufficient; the next layout finds the canvas again for the
  // whole subtree.
  EXPECT_EQ(child.canvas(), &canvas);
}
