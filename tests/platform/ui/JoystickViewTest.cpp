/*
 * Follows the on-screen joystick from press to release: where it appears, how far it reaches and
 * when it lets go. The view owns the link between canvas and stick, so pointer moves end up as the
 * Horizontal axis while the view's CanvasGroup governs its visibility. Painting comes after a Step
 * so that it shows the new state.
 */
#include "platform/ui/JoystickView.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/UiFixture.h"

using platform::Vector2;
using platform::ui::JoystickView;
using platform::ui::UiFactory;

namespace {

class JoystickViewTest : public testing_support::UiFixture {
 protected:
  JoystickViewTest() : canvas(MakeCanvas()), view(UiFactory::CreateJoystick(canvas)) {}
  platform::ui::Canvas& canvas;
  JoystickView& view;
};

}  // namespace

TEST_F(JoystickViewTest, ShowsTheStickWhereThePressLandedWhileHeld) {
  Paint();
  EXPECT_EQ(CountInk(0, 0, 540, 960, 0.01f), 0) << "hidden at rest";
  input.SimulatePointerDown(1, {200, 300});
  input.SimulatePointerMove(1, {235, 300});
  Step();
  Paint();
  EXPECT_GT(ColorAt(235, 300).a, 0.5f) << "the knob under the finger";
  EXPECT_EQ(view.GetComponent<platform::ui::CanvasGroup>()->alpha(), 1.0f);
  EXPECT_NEAR(input.GetAxisRaw("Horizontal"), 0.5f, 1e-4f) << "35 of its 70-unit reach";
  input.SimulatePointerUp(1, {235, 300});
  Step();
  Paint();
  EXPECT_EQ(CountInk(0, 0, 540, 960, 0.01f), 0);
}

TEST_F(JoystickViewTest, ReachScalesWithTheScreen) {
  SetScreen(1080, 1920);
  Step();  // the view takes the new screen at its next update
  input.SimulatePointerDown(1, {400, 600});
  // 70 pixels out of a reach of 140 give the same 0.5 as 35 out of 70 on the smaller screen.
  input.SimulatePointerMove(1, {470, 600});
  Step();
  EXPECT_FLOAT_EQ(view.joystick()->Radius(), 140.0f) << "twice the screen, twice the reach in pixels";
  EXPECT_NEAR(input.GetAxisRaw("Horizontal"), 0.5f, 1e-4f);
}

TEST_F(JoystickViewTest, HidingTheCanvasReleasesTheStick) {
  input.SimulatePointerDown(1, {200, 300});
  input.SimulatePointerMove(1, {260, 300});
  Step();
  EXPECT_GT(input.GetAxisRaw("Horizontal"), 0.5f);
  canvas.gameObject().SetActive(false);
  // Read without a Step in between and with the pointer still down: hiding has to zero the axis at
  // once.
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0.0f);
}
