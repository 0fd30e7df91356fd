/*
 * Establishes which canvas or sibling wins where several overlap, both in the painted pixels and
 * in the raycast. Coloured squares are stacked at the screen centre and the pixel at (270, 480)
 * tells which one is on top. Sorting order decides first, then the order of enabling, and within
 * one canvas the sibling order. World canvases are placed by a camera and are drawn without taking
 * presses.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/UiFixture.h"

using platform::ui::Canvas;
using platform::ui::Image;
using platform::ui::UiFactory;

namespace {

class CanvasTest : public testing_support::UiFixture {
 protected:
  // Covers 220..320 × 430..530 on the 540×960 screen, so squares from different canvases overlap
  // at the sampled point (270, 480).
  Image& Square(Canvas& canvas, const char* name, platform::Color color) {
    Image& image = UiFactory::CreateImage(canvas, name, color);
    image.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {100, 100});
    return image;
  }
};

}  // namespace

TEST_F(CanvasTest, HigherSortingOrderDrawsOnTopAndIsHitFirst) {
  // Made before the HUD, so creation order alone would put it underneath; only its order of 10
  // lifts it.
  Canvas& popup = MakeCanvas("Popup", 10);
  Canvas& hud = MakeCanvas("HUD", 0);
  Image& red = Square(popup, "Red", {1, 0, 0, 1});
  Square(hud, "Blue", {0, 0, 1, 1});
  Paint();
  EXPECT_NEAR(ColorAt(270, 480).r, 1.0f, 0.01f);
  EXPECT_EQ(ui.Raycast({270, 480}).graphic, &red);
  // Below the HUD's 0, so blue must now cover red without either canvas being rebuilt by the test.
  popup.SetSortingOrder(-1);
  Paint();
  EXPECT_NEAR(ColorAt(270, 480).b, 1.0f, 0.01f);
}

TEST_F(CanvasTest, EqualOrdersStackInTheOrderTheyWereEnabled) {
  Canvas& first = MakeCanvas("First");
  Canvas& second = MakeCanvas("Second");
  Square(first, "Red", {1, 0, 0, 1});
  Image& green = Square(second, "Green", {0, 1, 0, 1});
  EXPECT_EQ(ui.Raycast({270, 480}).graphic, &green);
  first.gameObject().SetActive(false);
  first.gameObject().SetActive(true);  // enabled again: now the newest
  Paint();
  EXPECT_NEAR(ColorAt(270, 480).r, 1.0f, 0.01f);
}

TEST_F(CanvasTest, SiblingOrderDecidesWithinACanvas) {
  Canvas& canvas = MakeCanvas();
  Image& back = Square(canvas, "Back", {1, 0, 0, 1});
  Image& front = Square(canvas, "Front", {0, 1, 0, 1});
  EXPECT_EQ(ui.Raycast({270, 480}).graphic, &front);
  // Siblings are drawn from first to last, so becoming the first sends the image to the back.
  front.transform().SetAsFirstSibling();
  EXPECT_EQ(ui.Raycast({270, 480}).graphic, &back);
  Paint();
  EXPECT_NEAR(ColorAt(270, 480).r, 1.0f, 0.01f);
}

TEST_F(CanvasTest, NestedCanvasIsItsOwnLayerPlacedByItsParent) {
  Canvas& root = MakeCanvas("Root", 0);
  Canvas& other = MakeCanvas("Other", 5);
  Square(other, "Blue", {0, 0, 1, 1});
  auto& holder = UiFactory::CreateRect(root, "Holder");
  holder.Stretch();
  Canvas& nested = holder.gameObject().AddComponent<Canvas>();
  // Compared with all canvases and not just inside the root: under the root's own order of 0 the
  // red square would lose to the blue one at 5.
  nested.SetSortingOrder(10);
  Image& red = UiFactory::CreateImage(nested, "Red", {1, 0, 0, 1});
  red.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {100, 100});
  Paint();
  EXPECT_NEAR(ColorAt(270, 480).r, 1.0f, 0.01f) << "order 10 above the other canvas's 5";
  EXPECT_EQ(ui.Raycast({270, 480}).graphic, &red);
}

TEST_F(CanvasTest, DisabledCanvasIsNeitherDrawnNorHit) {
  Canvas& canvas = MakeCanvas();
  Square(canvas, "Red", {1, 0, 0, 1});
  canvas.SetEnabled(false);
  Paint();
  EXPECT_EQ(CountInk(0, 0, 540, 960, 0.01f), 0);
  EXPECT_FALSE(ui.Raycast({270, 480}));
}

TEST_F(CanvasTest, WorldCanvasHangsWhereTheCameraSeesIt) {
  // An orthographic camera looking down -z, 10 units tall, centred on the origin.
  const platform::Matrix4 projection = glm::ortho(-2.8125f, 2.8125f, -5.0f, 5.0f, -100.0f, 100.0f);
  // The view is 5.625 × 10 world units, the same shape as the 540×960 screen, which gives 96
  // pixels per unit both ways.
  ui.SetWorldCamera(projection, platform::math::Identity());
  Canvas& label = UiFactory::CreateWorldCanvas("Price", {100, 40}, 100.0f);  // 1 × 0.4 world units
  label.transform().SetPosition({1.0f, 2.0f, 0.0f});
  Image& tag = UiFactory::CreateImage(label, "Tag", {1, 1, 0, 1});
  tag.rectTransform().Stretch();
  Paint();
  // 96 pixels per world unit: the tag's centre lands at (270 + 96, 480 + 192).
  EXPECT_NEAR(label.scaleFactor(), 0.96f, 0.01f);
  EXPECT_GT(ColorAt(366, 672).a, 0.99f);
  // Equal counts for the whole screen and for the label's box, 366 ± 48 by 672 ± 20, mean that no
  // ink lies outside it.
  EXPECT_EQ(CountInk(0, 0, 540, 960, 0.5f), CountInk(318, 652, 414, 692, 0.5f)) << "96 × 38 pixels, nowhere else";
  // The exact height is 0.4 × 96 = 38.4 pixels, so the tolerance of 200 allows for about two rows
  // of 96.
  EXPECT_NEAR(CountInk(318, 652, 414, 692, 0.5f), 96 * 38, 200);
  EXPECT_FALSE(ui.Raycast({366, 672})) << "world labels do not take presses";

  label.transform().SetPosition({40.0f, 2.0f, 0.0f});  // far off screen
  Paint();
  EXPECT_EQ(CountInk(0, 0, 540, 960, 0.01f), 0);
  ui.ClearWorldCamera();
  // Brought back into view first, so that the missing camera is the only reason for an empty
  // screen.
  label.transform().SetPosition({1.0f, 2.0f, 0.0f});
  Paint();
  EXPECT_EQ(CountInk(0, 0, 540, 960, 0.01f), 0) << "no camera, no world labels";
}
