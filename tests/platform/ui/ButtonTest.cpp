/*
 * Presses one button in two ways, through simulated pointers and through lookup by name, and
 * checks what its events, its look and the joystick make of it. The fixture builds the button and
 * a click counter, and the counter's listener is owned by a separate object so that it can be
 * destroyed while the button lives on. Simulated pointer calls are followed by a Step before the
 * result is read.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/UiFixture.h"

using platform::Component;
using platform::GameObject;
using platform::Vector2;
using platform::ui::Button;
using platform::ui::Canvas;
using platform::ui::UiFactory;

namespace {

class ButtonTest : public testing_support::UiFixture {
 protected:
  ButtonTest() : canvas(MakeCanvas("HUD")), button(UiFactory::CreateButton(canvas, "Play", "Play", {1, 0.5f, 0, 1})) {
    // 220×72 at the centre: 160..380 × 444..516.
    listener = &Create("listener").AddComponent<Component>();
    button.onClick().AddListener(*listener, [this] { ++clicks; });
  }
  // Declared before the button because members are built in declaration order and the button is
  // created on this canvas.
  Canvas& canvas;
  Button& button;
  Component* listener = nullptr;
  int clicks = 0;
};

}  // namespace

TEST_F(ButtonTest, PressedByName) {
  EXPECT_TRUE(Click("Play"));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Click("HUD/Play")) << "by path from the canvas";
  EXPECT_TRUE(Click("Play/Label")) << "its label is part of it";
  EXPECT_EQ(clicks, 3);
  EXPECT_FALSE(Click("Missing"));
  EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, ClicksOnlyWhenReleasedOverIt) {
  Tap({270, 480});
  EXPECT_EQ(clicks, 1);
  // The release at y 700 is above the button's top edge at 516, so the press that began inside it
  // must not count.
  Swipe({270, 480}, {270, 700});
  EXPECT_EQ(clicks, 1) << "dragged off before the release";
  input.SimulatePointerDown(1, {200, 480});
  Step();
  input.SimulatePointerMove(1, {270, 700});
  Step();
  EXPECT_FALSE(button.IsPressed()) << "shown released while the finger is off it";
  // The same pointer returns inside 160..380 × 444..516 without having been lifted, so the
  // original press resumes.
  input.SimulatePointerMove(1, {300, 470});
  Step();
  EXPECT_TRUE(button.IsPressed());
  input.SimulatePointerUp(1, {300, 470});
  Step();
  EXPECT_EQ(clicks, 2) << "came back before the release";
}

TEST_F(ButtonTest, PressTintsAndShrinksUntilReleased) {
  auto& image = *button.GetComponent<platform::ui::Image>();
  button.SetPressedScale(0.9f);
  input.SimulatePointerDown(1, {270, 480});
  Step();
  EXPECT_TRUE(button.IsPressed());
  EXPECT_LT(image.tint().r, 1.0f);
  EXPECT_FLOAT_EQ(button.transform().localScale().x, 0.9f);
  input.SimulatePointerUp(1, {270, 480});
  Step();
  EXPECT_FLOAT_EQ(image.tint().r, 1.0f);
  EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f);
}

TEST_F(ButtonTest, NotInteractableIgnoresPressesAndLooksDisabled) {
  button.SetInteractable(false);
  EXPECT_FALSE(Click("Play"));
  Tap({270, 480});
  EXPECT_EQ(clicks, 0);
  // The disabled look shows in the tint's alpha, whereas the pressed look above is read from its
  // red channel.
  EXPECT_LT(button.GetComponent<platform::ui::Image>()->tint().a, 1.0f);
  button.SetInteractable(true);
  EXPECT_TRUE(Click("Play"));
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HiddenOrCoveredButtonsCannotBePressedByName) {
  button.gameObject().SetActive(false);
  EXPECT_FALSE(Click("Play"));
  button.gameObject().SetActive(true);
  Canvas& popup = MakeCanvas("Popup", 10);
  // Stretched over the screen on a canvas of order 10, the image lies above the button, so even a
  // click by name is refused.
  UiFactory::CreateImage(popup, "Dim", {0, 0, 0, 0.5f}).rectTransform().Stretch();
  EXPECT_FALSE(Click("Play"));
  EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, ListenerOfADestroyedOwnerIsDropped) {
  platform::Destroy(listener->gameObject());
  // A step runs between the destruction and the click, so nothing is claimed here about a click in
  // the same frame.
  Step();
  EXPECT_TRUE(Click("Play"));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.onClick().ListenerCount(), 0u);
}

TEST_F(ButtonTest, DownAndUpEventsBracketAPress) {
  int downs = 0;
  int ups = 0;
  // Both lambdas refer to locals of this test, so these events must not be raised once the body
  // has ended.
  button.onDown().AddListener(*listener, [&] { ++downs; });
  button.onUp().AddListener(*listener, [&] { ++ups; });
  input.SimulatePointerDown(1, {270, 480});
  Step();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 0);
  input.SimulatePointerUp(1, {270, 480});
  Step();
  EXPECT_EQ(ups, 1);
}

TEST_F(ButtonTest, PressesOnTheUiDoNotReachTheJoystick) {
  GameObject& stickObject = Create("stick");
  platform::Joystick& stick = stickObject.AddComponent<platform::Joystick>();
  input.SimulatePointerDown(1, {270, 480});
  // A drag of 60 pixels that stays inside the button; the same drag by pointer 2 below it pushes
  // the axis past 0.5.
  input.SimulatePointerMove(1, {330, 480});
  Step();
  EXPECT_FALSE(stick.IsHeld());
  input.SimulatePointerUp(1, {330, 480});
  input.SimulatePointerDown(2, {270, 200});
  input.SimulatePointerMove(2, {330, 200});
  Step();
  EXPECT_TRUE(stick.IsHeld()) << "outside every UI element the stick takes the press";
  EXPECT_GT(input.GetAxisRaw("Horizontal"), 0.5f);
}
