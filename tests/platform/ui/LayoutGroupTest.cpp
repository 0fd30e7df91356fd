/*
 * Lets a LayoutGroup arrange fixed-size children in a panel and compares their corners with sums
 * worked out by hand. Layout is lazy from the tests' point of view: changes are made first and
 * ui.UpdateLayout is run before any rectangle is read. With content fitting on, the size flows the
 * other way, from the children to the panel, which is what lets a scroll view's list grow.
 */
#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "support/UiFixture.h"

using platform::ui::Canvas;
using platform::ui::LayoutGroup;
using platform::ui::Rect;
using platform::ui::RectTransform;
using platform::ui::TextAnchor;
using platform::ui::UiFactory;

namespace {

// A 300×400 panel at the centre (120..420 × 280..680) with three children.
class LayoutGroupTest : public testing_support::UiFixture {
 protected:
  LayoutGroupTest() : canvas(MakeCanvas()), panel(UiFactory::CreateRect(canvas, "Panel")) {
    panel.Place({0.5f, 0.5f}, {0, 0}, {300, 400});
    group = &panel.gameObject().AddComponent<LayoutGroup>();
    for (int i = 0; i < 3; ++i) {
      RectTransform& item = UiFactory::CreateRect(panel, "Item" + std::to_string(i));
      item.SetSizeDelta({100, 40});
      items.push_back(&item);
    }
    // The order is left, bottom, right, top, as the expected positions show: items start 5 from
    // the left and 8 below the top, and a row has 300 - 5 - 7 = 288 units of width.
    group->SetPadding(5, 6, 7, 8);
    group->SetSpacing(10);
  }
  // Runs the layout before each read, so tests can change the group and call this straight away.
  Rect At(int i) {
    ui.UpdateLayout();
    return items[static_cast<size_t>(i)]->CanvasRect();
  }
  Canvas& canvas;
  RectTransform& panel;
  LayoutGroup* group = nullptr;
  std::vector<RectTransform*> items;
};

// Compares the lower-left corner only; y grows upwards, so a lower item has a smaller y.
void ExpectMin(const Rect& r, float x, float y) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
}

}  // namespace

TEST_F(LayoutGroupTest, ColumnStacksFromTheTopLeft) {
  // The first item's bottom is at 632, and each further one lies 50 lower: 40 of height and 10 of
  // spacing.
  ExpectMin(At(0), 125, 680 - 8 - 40);
  ExpectMin(At(1), 125, 680 - 8 - 40 - 50);
  ExpectMin(At(2), 125, 680 - 8 - 40 - 100);
  EXPECT_NEAR(At(2).width, 100, 1e-3f) << "children keep their size";
}

TEST_F(LayoutGroupTest, RowCentredInBothDirections) {
  group->SetDirection(LayoutGroup::Direction::Horizontal);
  group->SetChildAlignment(TextAnchor::MiddleCenter);
  // Inner width 288, content 320: it overflows evenly on both sides.
  const float start = 120 + 5 + (288 - 320) / 2.0f;
  // Inner height is 400 - 6 - 8 = 386, so y is 459. The start works out at 109, left of the
  // panel's own edge at 120.
  const float y = 280 + 6 + (386 - 40) / 2.0f;
  ExpectMin(At(0), start, y);
  ExpectMin(At(1), start + 110, y);
  ExpectMin(At(2), start + 220, y);
}

TEST_F(LayoutGroupTest, InactiveChildrenLeaveNoGap) {
  items[1]->gameObject().SetActive(false);
  // The third item moves up into the second slot, so the hidden one costs neither its height nor
  // its spacing.
  ExpectMin(At(2), 125, 680 - 8 - 40 - 50);
}

TEST_F(LayoutGroupTest, FitContentSizesTheObjectToItsChildren) {
  group->SetFitContent(true);
  ui.UpdateLayout();
  // Padding 14, items 120 and two gaps of 10 make 154; a fourth item raises it to 204.
  EXPECT_NEAR(panel.CanvasRect().height, 6 + 8 + 3 * 40 + 2 * 10, 1e-3f);
  UiFactory::CreateRect(panel, "Item3").SetSizeDelta({100, 40});
  ui.UpdateLayout();
  EXPECT_NEAR(panel.CanvasRect().height, 6 + 8 + 4 * 40 + 3 * 10, 1e-3f);
}

TEST_F(LayoutGroupTest, ListInAScrollViewGrowsAndScrolls) {
  platform::ui::ScrollRect& scroll = UiFactory::CreateScrollView(canvas, "List");
  scroll.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 200});
  LayoutGroup& list = scroll.content()->gameObject().AddComponent<LayoutGroup>();
  list.SetFitContent(true);
  // No padding or spacing is set on this list, so ten rows of 50 make exactly 500.
  for (int i = 0; i < 10; ++i) UiFactory::CreateRect(*scroll.content(), "Row").SetSizeDelta({280, 50});
  ui.UpdateLayout();
  EXPECT_NEAR(scroll.content()->CanvasRect().height, 500, 1e-3f);
  scroll.SetNormalizedPosition({0, 0});
  // Zero is the bottom end: content of 500 in a view of 200 is moved up by the 300 that do not
  // fit.
  EXPECT_NEAR(scroll.content()->anchoredPosition().y, 300, 1e-3f);
}
