/*
 * Checks how a CanvasGroup changes hit testing, clicks and opacity for the object it sits on and
 * for that object's children. The fixture's group is on the backdrop; tests that need a group on
 * the button hide the backdrop first, so that it can neither take the press nor add ink. Blocking
 * and interactability are separate switches: the first decides whether a press is taken, the
 * second whether it does anything.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/GameObject.h"
#include "platform/input/Joystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/UiFixture.h"

using platform::Component;
using platform::Vector2;
using platform::ui::Button;
using platform::ui::Canvas;
using platform::ui::CanvasGroup;
using platform::ui::Image;
using platform::ui::UiFactory;

namespace {

// A HUD button with a popup's full-screen backdrop above it.
class CanvasGroupTest : public testing_support::UiFixture {
 protected:
  CanvasGroupTest()
      : hud(MakeCanvas("HUD")),
        button(UiFactory::CreateButton(hud, "Shop", "Shop", {0, 0.6f, 1, 1})),
        popup(MakeCanvas("Popup", 5)),
        backdrop(UiFactory::CreateImage(popup, "Backdrop", {0, 0, 0, 0.5f})),
        group(backdrop.gameObject().AddComponent<CanvasGroup>()) {
    backdrop.rectTransform().Stretch();
    Component& owner = Create("owner").AddComponent<Component>();
    button.onClick().AddListener(owner, [this] { ++clicks; });
  }
  Canvas& hud;
  Button& button;
  Canvas& popup;
  Image& backdrop;
  CanvasGroup& group;
  int clicks = 0;
};

}  // namespace

TEST_F(CanvasGroupTest, BlockingGroupStopsPressesReachingWhatIsBehind) {
  platform::Joystick& stick = Create("stick").AddComponent<platform::Joystick>();
  Tap({270, 480});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui.Raycast({270, 480}).graphic, &backdrop);
  Tap({270, 100});
  EXPECT_FALSE(stick.IsHeld()) << "the backdrop covers the whole screen: no joystick either";
  // A tap has already lifted its pointer, so the stick is checked again here with the press still
  // down.
  input.SimulatePointerDown(1, {270, 100});
  Step();
  EXPECT_FALSE(stick.IsHeld());
  input.SimulatePointerUp(1, {270, 100});
  Step();
}

TEST_F(CanvasGroupTest, NonBlockingGroupLetsPressesThrough) {
  group.SetBlocksRaycasts(false);
  Tap({270, 480});
  EXPECT_EQ(clicks, 1);
  // Lookup by name obeys the same blocking rule as a real press, hence the second click.
  EXPECT_TRUE(Click("Shop"));
  EXPECT_EQ(clicks, 2);
}

TEST_F(CanvasGroupTest, NotInteractableGroupStillBlocksButPressesNothing) {
  backdrop.gameObject().SetActive(false);
  // The group goes on the button itself, so its own object is affected and not just its children.
  CanvasGroup& hudGroup = button.gameObject().AddComponent<CanvasGroup>();
  hudGroup.SetInteractable(false);
  Tap({270, 480});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(Click("Shop"));
  EXPECT_TRUE(ui.Raycast({270, 480})) << "it still takes the press";
  hudGroup.SetInteractable(true);
  Tap({270, 480});
  EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheTree) {
  backdrop.gameObject().SetActive(false);
  auto& image = *button.GetComponent<Image>();
  // Opaque white makes the measured alpha the group's alone: 1 × 0.5 = 0.5.
  image.SetColor({1, 1, 1, 1});
  CanvasGroup& outer = button.gameObject().AddComponent<CanvasGroup>();
  outer.SetAlpha(0.5f);
  Paint();
  // Sampled 20 pixels in from the button's left edge at 160, away from the middle where label ink
  // might lie.
  EXPECT_NEAR(ColorAt(180, 480).a, 0.5f, 0.02f);
  outer.SetAlpha(0.0f);
  Paint();
  EXPECT_EQ(CountInk(160, 444, 380, 516, 0.01f), 0);
  EXPECT_TRUE(ui.Raycast({270, 480})) << "invisible but still blocking, like the engines we know";
}

TEST_F(CanvasGroupTest, IgnoringParentGroupsStartsAfresh) {
  group.SetAlpha(0.2f);
  // Inherited by the child, this would make the click on it fail; its own group has to cut that
  // off.
  group.SetInteractable(false);
  Button& ok = UiFactory::CreateButton(backdrop, "Ok", "OK", {1, 1, 1, 1});
  CanvasGroup& own = ok.gameObject().AddComponent<CanvasGroup>();
  own.SetIgnoreParentGroups(true);
  int oks = 0;
  ok.onClick().AddListener(ok, [&] { ++oks; });
  EXPECT_TRUE(Click("Ok"));
  EXPECT_EQ(oks, 1);
  Paint();
  EXPECT_NEAR(ColorAt(180, 480).a, 1.0f, 0.02f);
}
