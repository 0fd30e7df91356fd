/*
 * Drives a scroll view with simulated touches and wheel turns and checks where its content comes
 * to rest. The fixture builds one list whose content is taller than its view, and the tests on
 * movement read the result as a single number, Offset(). Input takes effect as frames are stepped,
 * so a test feeds the pointer, steps, and only then looks. The last test paints the list instead
 * and looks at pixels and hits outside the view.
 */
#include "platform/ui/ScrollRect.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/UiFixture.h"

using platform::Vector2;
using platform::ui::Button;
using platform::ui::Canvas;
using platform::ui::RectTransform;
using platform::ui::ScrollRect;
using platform::ui::UiFactory;

namespace {

// A 300×400 list view at the centre (120..420 × 280..680) with 1000 units of content.
class ScrollRectTest : public testing_support::UiFixture {
 protected:
  // The members are initialised in the order of their declaration, so canvas must stay declared
  // before scroll, which is created inside it.
  ScrollRectTest() : canvas(MakeCanvas()), scroll(UiFactory::CreateScrollView(canvas, "List")) {
    scroll.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 400});
    content().SetSizeDelta({0, 1000});
    for (int i = 0; i < 10; ++i) {
      auto& row = UiFactory::CreateImage(content(), "Row" + std::to_string(i), {0.2f, 0.6f, 1, 1});
      // Anchored to the content's top edge with the pivot on the row's own top, so row i starts
      // 100 × i below the top. Ten rows of 90 with gaps of 10 fill the 1000 units.
      row.rectTransform().SetAnchors({0, 1}, {1, 1});
      row.rectTransform().SetPivot({0.5f, 1});
      row.rectTransform().SetAnchoredPosition({0, -100.0f * float(i)});
      row.rectTransform().SetSizeDelta({-20, 90});
    }
    ui.UpdateLayout();
  }
  RectTransform& content() { return *scroll.content(); }
  // Grows as the content moves up: 0 shows the top of the list, and 1000 - 400 = 600 shows its
  // end.
  float Offset() { return content().anchoredPosition().y; }

  Canvas& canvas;
  ScrollRect& scroll;
};

}  // namespace

TEST_F(ScrollRectTest, DragMovesTheContentAndItGlidesOn) {
  input.SimulatePointerDown(1, {270, 400});
  Step();
  for (int i = 1; i <= 4; ++i) {
    input.SimulatePointerMove(1, {270, 400.0f + 50.0f * float(i)});
    Step();
  }
  // Four moves of 50 make 200, well inside the range of 600, so no end of the list disturbs the
  // sum.
  EXPECT_NEAR(Offset(), 200.0f, 0.01f) << "follows the finger, the drag threshold included";
  input.SimulatePointerUp(1, {270, 600});
  Step();
  const float released = Offset();
  Step(10);
  EXPECT_GT(Offset(), released + 50.0f) << "inertia after a flick";
  Step(240);
  EXPECT_EQ(scroll.velocity(), Vector2(0.0f)) << "comes to rest";
  EXPECT_LE(Offset(), 600.01f) << "and not past the end";
}

TEST_F(ScrollRectTest, ElasticEndsPullBack) {
  Swipe({270, 600}, {270, 300}, 3);  // drag down at the top: past the start
  EXPECT_LT(Offset(), 0.0f);
  EXPECT_GT(Offset(), -300.0f) << "over-stretching moves less than the finger";
  Step(120);
  EXPECT_NEAR(Offset(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedListNeverLeavesItsRange) {
  scroll.SetMovementType(ScrollRect::MovementType::Clamped);
  Swipe({270, 600}, {270, 300}, 3);
  EXPECT_NEAR(Offset(), 0.0f, 0.001f);
  // Each swipe asks for 600 upwards, the whole range, so the second one pushes against the end.
  Swipe({270, 300}, {270, 900}, 3);
  Swipe({270, 300}, {270, 900}, 3);
  Step(60);
  EXPECT_NEAR(Offset(), 600.0f, 0.001f);
  EXPECT_NEAR(scroll.normalizedPosition().y, 0.0f, 1e-4f) << "at the bottom end";
}

TEST_F(ScrollRectTest, NormalizedPositionAndWheel) {
  // The vertical position counts from the bottom: 1 is the top of the list and 0 its end, so 0.5
  // gives (1 - 0.5) × 600 = 300.
  scroll.SetNormalizedPosition({0, 0.5f});
  EXPECT_NEAR(Offset(), 300.0f, 0.01f);
  EXPECT_NEAR(scroll.normalizedPosition().y, 0.5f, 1e-4f);
  input.SimulateScroll({270, 480}, {0, -2});
  Step();
  EXPECT_NEAR(Offset(), 360.0f, 0.01f) << "wheel down shows what is below";
}

TEST_F(ScrollRectTest, ButtonsInTheListClickOnATapButNotOnADrag) {
  Button& button = UiFactory::CreateButton(content(), "Buy", "Buy", {0, 1, 0, 1});
  button.GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -50}, {200, 60});  // centre (270, 630)
  int clicks = 0;
  button.onClick().AddListener(button, [&] { ++clicks; });
  Tap({270, 630});
  EXPECT_EQ(clicks, 1);
  // The list moves along with the finger, so leaving the button is not what prevents the click.
  // The press has to be taken over by the drag.
  Swipe({270, 630}, {270, 670}, 4);
  EXPECT_EQ(clicks, 1) << "the drag went to the list";
  EXPECT_GT(Offset(), 20.0f);
}

TEST_F(ScrollRectTest, ViewportClipsDrawingAndPresses) {
  Paint();
  // Row 4 has its top at 680 - 400 = 280, the view's lower edge, so rows 4 to 9 would fill this
  // strip if they were not clipped.
  EXPECT_EQ(CountInk(0, 0, 540, 280, 0.01f), 0) << "rows below the view are not drawn";
  EXPECT_GT(CountInk(130, 290, 410, 670), 0);
  // Row 5 hangs below the view (its top at 680 - 500 = 180); a press there finds nothing.
  EXPECT_FALSE(ui.Raycast({270, 150}));
}
