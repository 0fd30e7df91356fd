/*
 * Checks how the UI system turns a tree of widgets into draw commands, and how it finds objects by
 * name. Paint() builds and draws one frame, and stats() then tells how many draw calls, graphics
 * and rebuilt meshes that frame took. The tests compare these numbers with the widgets they
 * created.
 */
#include "platform/ui/UiSystem.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/UiFixture.h"

using platform::ui::Canvas;
using platform::ui::UiFactory;
using platform::ui::UiSystem;

using UiSystemTest = testing_support::UiFixture;

TEST_F(UiSystemTest, AScreenOfWidgetsIsOneDrawCall) {
  Canvas& canvas = MakeCanvas();
  for (int i = 0; i < 30; ++i) {
    auto& b = UiFactory::CreateButton(canvas, "Button" + std::to_string(i), "Go " + std::to_string(i), {0, 0.5f, 1, 1});
    // Five columns, filled row by row: button 7 is in column 2 of row 1, at (220, 100). The last
    // button row ends at 480, below the labels, which start at 520.
    b.GetComponent<platform::ui::RectTransform>()->Place(
        {0, 0}, {20.0f + float(i % 5) * 100, 20.0f + float(i / 5) * 80}, {90, 60});
  }
  for (int i = 0; i < 50; ++i) {
    auto& t = UiFactory::CreateText(canvas, "Label" + std::to_string(i), "Label " + std::to_string(i), 18);
    t.rectTransform().Place({0, 0}, {20.0f + float(i % 5) * 100, 520.0f + float(i / 5) * 40}, {90, 30});
  }
  UiFactory::CreateIcon(canvas, "Icon", "🦁", 64);
  Paint();
  EXPECT_EQ(ui.stats().drawCalls, 1) << "one atlas page, no clipping: one batch";
  // Each button counts twice, for its background and its label: 60 + 50 texts + 1 icon = 111.
  EXPECT_EQ(ui.stats().graphics, 30 * 2 + 50 + 1);
  // Kept from the first frame. The count must stay the same after a second Paint() with nothing
  // changed.
  const int built = ui.stats().meshesBuilt;
  Paint();
  EXPECT_EQ(ui.stats().meshesBuilt, built) << "nothing changed, nothing rebuilt";
}

TEST_F(UiSystemTest, ClippedGraphicsStartTheirOwnBatch) {
  Canvas& canvas = MakeCanvas();
  UiFactory::CreateImage(canvas, "A", {1, 0, 0, 1});
  auto& view = UiFactory::CreateRect(canvas, "View");
  view.gameObject().AddComponent<platform::ui::RectMask>();
  UiFactory::CreateImage(view, "B", {0, 1, 0, 1});
  UiFactory::CreateImage(canvas, "C", {0, 0, 1, 1});
  Paint();
  // Graphics are drawn in tree order, so C cannot join A's batch across the clipped B between
  // them. The commands are A, B, C, which makes B number 1.
  EXPECT_EQ(ui.stats().drawCalls, 3);
  EXPECT_TRUE(drawList.commands[1].clipped);
}

TEST_F(UiSystemTest, ScreenResizeRebuildsTextAtTheNewPixelSize) {
  Canvas& canvas = MakeCanvas();
  auto& label = UiFactory::CreateText(canvas, "Label", "Sharp", 30, {0, 0, 0, 1});
  label.rectTransform().Place({0.5f, 0.5f}, {0, 0}, {300, 60});
  Paint();
  const int small = CountInk(0, 0, 540, 960);
  SetScreen(1080, 1920);
  Paint();
  const int large = CountInk(0, 0, 1080, 1920);
  // Twice the width and twice the height give four times the pixels. The tolerance allows 3.4 to
  // 4.6, since glyph edges do not scale exactly.
  EXPECT_NEAR(float(large) / float(small), 4.0f, 0.6f) << "twice the size each way, drawn at the new size";
}

TEST_F(UiSystemTest, FindsObjectsByNameAndPath) {
  Canvas& canvas = MakeCanvas("Shop");
  auto& panel = UiFactory::CreateRect(canvas, "Panel");
  auto& buy = UiFactory::CreateButton(panel, "Buy", "Buy", {1, 1, 1, 1});
  // The bare name, the end of a path and the full path from the canvas all lead to the same
  // object.
  EXPECT_EQ(ui.FindObject("Buy"), &buy.gameObject());
  EXPECT_EQ(ui.FindObject("Panel/Buy"), &buy.gameObject());
  EXPECT_EQ(ui.FindObject("Shop/Panel/Buy"), &buy.gameObject());
  // Only the parent is switched off. The button's own state is untouched, yet it is no longer
  // found.
  panel.gameObject().SetActive(false);
  EXPECT_EQ(ui.FindObject("Buy"), nullptr);
}
