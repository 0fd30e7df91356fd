/*
 * Exercises the UI widgets on a canvas built by the fixture, moving time forward by hand with
 * Advance so that an animation can be checked at its start, part of the way and after its end.
 * Widgets with fields to set are mostly added to an inactive object, filled in and only then
 * activated, so that their start-up finds its references in place. Input comes either as a click
 * on an object found by name or by invoking a button's events directly. The panel tests follow one
 * path: OnAppear starts the in-animation, Close starts the out-animation, and the object is
 * deactivated when that ends.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/UiFixture.h"
#include "ui/ButtonAnim.h"
#include "ui/OnOffToggleButton.h"
#include "ui/PanelAnim.h"
#include "ui/TabButton.h"
#include "ui/TabGroup.h"
#include "ui/UIEffectBubbling.h"
#include "ui/UILoading.h"
#include "ui/UIPanel.h"
#include "ui/VLButton.h"

using platform::GameObject;
using platform::ui::UiFactory;

namespace {

// The canvas is a member initialiser and googletest builds a new fixture object for each test, so
// no test sees widgets left by another.
class WidgetsTest : public testing_support::UiFixture {
 protected:
  platform::ui::Canvas& canvas = MakeCanvas();
};

TEST_F(WidgetsTest, TheLoadingLabelRoundsUpToWholePercents) {
  UILoading& loading = canvas.gameObject().AddComponent<UILoading>();
  platform::ui::Text& label = UiFactory::CreateText(canvas, "Label", "", 24);
  platform::ui::Image& bar = UiFactory::CreateImage(canvas, "Bar", {1, 1, 1, 1});
  loading.loadingLabel = &label;
  loading.progressBar = &bar;
  struct Case {
    float value;
    const char* text;
  };
  // The label takes the ceiling of the percentage: 0.341 is 34.1 and reads 35, and 0.001 already
  // reads 1, while whole percentages stay as they are. The bar gets the unrounded value, so label
  // and bar may differ by just under one percent.
  for (const Case& c : {Case{0.341f, "LOADING 35%"}, Case{0.0f, "LOADING 0%"}, Case{0.35f, "LOADING 35%"},
                        Case{0.001f, "LOADING 1%"}, Case{1.0f, "LOADING 100%"}}) {
    loading.SetProgressValue(c.value);
    EXPECT_EQ(label.text(), c.text) << c.value;
    EXPECT_FLOAT_EQ(bar.fillAmount(), c.value);
  }
}

TEST_F(WidgetsTest, TheLoadingBarMovesAtTheGivenSpeed) {
  UILoading& loading = canvas.gameObject().AddComponent<UILoading>();
  loading.ResetProgress();
  // The second argument is a speed in progress per second, not a duration: 2 s at 0.15 reach 0.3,
  // well short of the 0.9 target.
  loading.Progress(0.9f, 0.15f);
  Advance(2.0f);
  EXPECT_NEAR(loading.GetProgressValue(), 0.3f, 0.01f);
  // The new move starts from where the old one was: 0.3 + 0.1 s * 3 = 0.6. The remaining 0.4 needs
  // about 0.13 s, so the following 0.2 s would overshoot if the value did not stop at its target.
  loading.Progress(1.0f, 3.0f);  // a new target replaces the running move
  Advance(0.1f);
  EXPECT_NEAR(loading.GetProgressValue(), 0.6f, 0.02f);
  Advance(0.2f);
  EXPECT_FLOAT_EQ(loading.GetProgressValue(), 1.0f);
}

// Builds three tabs, each a button with a normal and a selected layer, plus one page per tab.
// Buttons and pages are matched by index, so both lists must be filled in the same order. What the
// group announces is collected in selected.
class Tabs : public WidgetsTest {
 protected:
  void SetUp() override {
    GameObject& root = Create("Tabs", &canvas.transform());
    platform::ui::RectTransform::Of(root);
    for (int i = 0; i < 3; ++i) {
      platform::ui::Button& button = UiFactory::CreateButton(canvas, "Tab" + std::to_string(i), "T", {1, 1, 1, 1});
      button.transform().SetParent(&root.transform(), false);
      // The tabs sit at x = -150, 0 and 150, so their centres do not coincide when a click looks
      // for one.
      button.GetComponent<platform::ui::RectTransform>()->SetAnchoredPosition({-150.0f + 150.0f * float(i), 0.0f});
      GameObject& normal = Create("Normal", &button.transform());
      GameObject& selected = Create("Selected", &button.transform());
      TabButton& tab = button.gameObject().AddComponent<TabButton>();
      tab.normalLayer = &normal;
      tab.selectedLayer = &selected;
      buttons.push_back(&tab);
      pages.push_back(&Create("Page" + std::to_string(i)));
    }
    // The group is added while its root is inactive, so its lists are complete by the time
    // activation starts it.
    root.SetActive(false);
    group = &root.AddComponent<TabGroup>();
    for (TabButton* b : buttons) group->tabButtons.push_back(b);
    for (GameObject* p : pages) group->tabPages.push_back(p);
    root.SetActive(true);
    // Subscribed after activation, and tied to the group's lifetime; the list therefore holds only
    // announcements made from here on, repeats included.
    group->TabSelected().Subscribe([this](int i) { selected.push_back(i); }).AddTo(*group);
  }
  TabGroup* group = nullptr;
  std::vector<TabButton*> buttons;
  std::vector<GameObject*> pages;
  std::vector<int> selected;
};

TEST_F(Tabs, AClickSelectsATabAndShowsItsPageOnce) {
  // Activation alone selects nothing, so callers have to handle a null selected button until the
  // first selection.
  EXPECT_EQ(group->SelectedTabButton(), nullptr) << "none at first";
  ASSERT_TRUE(Click("Tab0"));
  EXPECT_EQ(selected, (std::vector<int>{0}));
  EXPECT_TRUE(pages[0]->activeSelf());
  EXPECT_FALSE(pages[1]->activeSelf());
  EXPECT_TRUE(buttons[0]->selectedLayer->activeSelf());
  EXPECT_FALSE(buttons[0]->normalLayer->activeSelf());
  EXPECT_TRUE(buttons[1]->normalLayer->activeSelf());
  // A click on the selected tab is swallowed, so the list does not grow, whereas SelectTab below
  // announces the same index again. Code that reacts to the event must cope with such a repeat.
  ASSERT_TRUE(Click("Tab0"));
  EXPECT_EQ(selected, (std::vector<int>{0})) << "already selected";
  group->SelectTab(0);
  EXPECT_EQ(selected, (std::vector<int>{0, 0})) << "selecting in code always announces";
}

TEST_F(Tabs, NextAndPreviousFollowTheSiblingOrderAndStopAtTheEnds) {
  // Moving the first button to the end changes only its place among the siblings; its index in
  // tabButtons stays 0. From tab 1 the next steps therefore give 2 and then 0, which list order
  // would not.
  buttons[0]->transform().SetAsLastSibling();  // laid out as 1, 2, 0
  group->SelectTab(1);
  // At either end the call leaves the selection where it is instead of wrapping round.
  group->PreviousTab();
  EXPECT_EQ(group->SelectedIndex(), 1) << "the first among the siblings";
  group->NextTab();
  EXPECT_EQ(group->SelectedIndex(), 2);
  group->NextTab();
  EXPECT_EQ(group->SelectedIndex(), 0);
  group->NextTab();
  EXPECT_EQ(group->SelectedIndex(), 0) << "the last among the siblings";
}

TEST_F(WidgetsTest, ATogglesSubscribersGoWhenItIsDisabled) {
  platform::ui::Button& button = UiFactory::CreateButton(canvas, "Toggle", "", {1, 1, 1, 1});
  GameObject& on = Create("On", &button.transform());
  GameObject& off = Create("Off", &button.transform());
  button.gameObject().SetActive(false);
  auto& toggle = button.gameObject().AddComponent<OnOffToggleButton>();
  toggle.onLayer = &on;
  toggle.offLayer = &off;
  button.gameObject().SetActive(true);
  std::vector<bool> heard;
  // Subscribed once the toggle is active, because disabling it drops its subscribers.
  toggle.StateUpdated().Subscribe([&](bool v) { heard.push_back(v); }).AddTo(toggle);
  EXPECT_TRUE(off.activeSelf());
  ASSERT_TRUE(Click("Toggle"));
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(on.activeSelf());
  EXPECT_FALSE(off.activeSelf());
  // The silent reset leaves no false in the list: the two entries come from the click and from
  // SetIsOn(true).
  toggle.SetValueWithoutNotify(false);
  toggle.SetIsOn(true);
  EXPECT_EQ(heard, (std::vector<bool>{true, true}));

  // Going through disabled and back does not restore the subscribers, so a listener has to
  // subscribe again after each enable. The Toggle that follows is heard by nobody and the count
  // stays at 2.
  toggle.SetEnabled(false);
  toggle.SetEnabled(true);
  EXPECT_EQ(toggle.SubscriberCount(), 0u);
  toggle.Toggle();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(WidgetsTest, BubblingSwellsWithoutEndAndSettlesWhenStopped) {
  platform::ui::RectTransform& badge = UiFactory::CreateRect(canvas, "Badge");
  auto& bubbling = badge.gameObject().AddComponent<UIEffectBubbling>();
  // One cycle lasts 3 s: up to 1.2 at 1.5 s and back to 1 at 3 s. The 0.75 s after that fall in
  // the second swelling, which shows that the effect repeats.
  bubbling.StartEffect();
  Advance(1.5f);
  EXPECT_NEAR(badge.transform().localScale().x, 1.2f, 0.01f);
  Advance(1.5f);
  EXPECT_NEAR(badge.transform().localScale().x, 1.0f, 0.01f);
  Advance(0.75f);
  EXPECT_GT(badge.transform().localScale().x, 1.05f);
  // Passing false lets the scale ease back, done within 0.35 s; passing true puts it at 1 before
  // the call returns, hence no Advance before the last check.
  bubbling.StopEffect(false);
  Advance(0.35f);
  EXPECT_FLOAT_EQ(badge.transform().localScale().x, 1.0f);
  bubbling.StartEffect();
  Advance(0.5f);
  bubbling.StopEffect(true);
  EXPECT_FLOAT_EQ(badge.transform().localScale().x, 1.0f);
}

TEST_F(WidgetsTest, AnAnimatedButtonShrinksWhilePressedAndHidesAfterItsAnimation) {
  platform::ui::Button& button = UiFactory::CreateButton(canvas, "Buy", "Buy", {1, 1, 1, 1});
  button.gameObject().SetActive(false);
  auto& anim = button.gameObject().AddComponent<ButtonAnim>();
  anim.hideAnimType = ButtonAnim::HideAnimType::ToScale;
  anim.targetScale = 0.5f;
  auto& vl = button.gameObject().AddComponent<VLButton>();
  button.gameObject().SetActive(true);
  // The press and release events are invoked directly, so this checks the reaction to them and not
  // the hit test.
  button.onDown().Invoke();
  Advance(0.1f);
  EXPECT_NEAR(button.transform().localScale().x, anim.pressedTargetScale, 0.01f);
  button.onUp().Invoke();
  Advance(0.2f);
  EXPECT_NEAR(button.transform().localScale().x, 1.0f, 0.01f);

  // Passing false plays the hide animation first, so the object must stay active until it ends;
  // passing true deactivates it within the call.
  vl.Hide(false);
  EXPECT_TRUE(button.gameObject().activeSelf());
  Advance(0.25f);
  EXPECT_FALSE(button.gameObject().activeSelf());
  vl.Show(true);
  EXPECT_TRUE(button.gameObject().activeSelf());
  vl.Hide(true);
  EXPECT_FALSE(button.gameObject().activeSelf());
}

TEST_F(WidgetsTest, APanelSlidesInFromItsSideToWhereItRests) {
  platform::ui::RectTransform& body = UiFactory::CreateRect(canvas, "Body");
  body.SetSizeDelta({300.0f, 200.0f});
  // A resting place other than the centre shows that the slide ends where the body was laid out,
  // not at zero.
  body.SetAnchoredPosition({0.0f, 50.0f});
  GameObject& object = Create("Panel", &canvas.transform());
  platform::ui::RectTransform::Of(object).Stretch();
  object.SetActive(false);
  auto& group = object.AddComponent<platform::ui::CanvasGroup>();
  auto& anim = object.AddComponent<PanelAnim>();
  anim.animIn = PanelAnim::AnimInType::FromBot;
  anim.animInTime = 0.4f;
  anim.animInEasingType = platform::Ease::Linear;
  anim.animOut = PanelAnim::AnimOutType::ToTop;
  anim.animOutTime = 0.2f;
  anim.popup = &body;
  anim.rootGraphic = &group;
  auto& panel = object.AddComponent<UIPanel>();
  panel.openSound = panel.closeSound = SoundType::None;
  object.SetActive(true);
  int inDone = 0;
  // Counts completions, so that an event fired twice would fail as well as one never fired.
  anim.animInCompletedEvent.Subscribe([&] { ++inDone; }).AddTo(anim);

  panel.OnAppear();
  // Just below the screen: the body's top meets the canvas's bottom.
  ui.UpdateLayout();
  EXPECT_NEAR(body.CanvasRect().yMax(), 0.0f, 0.5f);
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  Advance(0.2f);
  // The canvas is 960 high, so the body starts at -(480 + 100) = -580, which is 630 below its rest
  // at 50. Half of the 0.4 s at linear easing covers 315 of that, giving y = -265.
  EXPECT_NEAR(body.anchoredPosition().y, 50.0f - (480.0f + 100.0f + 50.0f) * 0.5f, 2.0f);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(body.anchoredPosition().y, 50.0f);
  // The slide also fades the root group, from 0 at the start to 1 at the end.
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  EXPECT_EQ(inDone, 1);

  // Close only starts the way out; the object has to stay active for its 0.2 s or the animation
  // would not be seen.
  panel.Close();
  EXPECT_TRUE(object.activeSelf());
  Advance(0.25f);
  EXPECT_FALSE(object.activeSelf()) << "hidden when the out-animation ends";
  // The canvas rectangle is read after a layout pass, so that it reflects the moved position. Its
  // lower edge then lies at 960, the top of the canvas.
  ui.UpdateLayout();
  EXPECT_NEAR(body.CanvasRect().y, 960.0f, 0.5f) << "left over the top edge";
}


// A panel over the whole screen with a body in its middle, as popup templates are built.
struct WidgetsTestPopup {
  GameObject* object;
  platform::ui::RectTransform* body;
  PanelAnim* anim;
  UIPanel* panel;
};

// Builds the panel inactive, sets the animator's fields and then activates it. Both animations are
// linear so that the expected values at a given time are simple fractions. Without withGroup the
// animator has no rootGraphic, the case in which a fade has nothing to act on.
WidgetsTestPopup MakeWidgetsTestPopup(testing_support::UiFixture& fixture, platform::ui::Canvas& canvas,
                                      PanelAnim::AnimInType in, PanelAnim::AnimOutType out, bool withGroup) {
  GameObject& object = UiFactory::CreateRect(canvas, "Panel").gameObject();
  platform::ui::RectTransform::Of(object).Stretch();
  platform::ui::RectTransform& body = UiFactory::CreateRect(platform::ui::RectTransform::Of(object), "Body");
  body.SetSizeDelta({300.0f, 200.0f});
  object.SetActive(false);
  auto& anim = object.AddComponent<PanelAnim>();
  anim.animIn = in;
  anim.animInTime = 0.4f;
  anim.initScale = 0.5f;
  anim.animInEasingType = platform::Ease::Linear;
  anim.animOut = out;
  anim.animOutTime = 0.2f;
  anim.targetScale = 0.5f;
  anim.animOutEasingType = platform::Ease::Linear;
  // The animator sits on the full-screen object but moves this child, which is why the two scales
  // can be checked apart.
  anim.popup = &body;
  if (withGroup) anim.rootGraphic = &object.AddComponent<platform::ui::CanvasGroup>();
  auto& panel = object.AddComponent<UIPanel>();
  panel.openSound = panel.closeSound = SoundType::None;
  object.SetActive(true);
  (void)fixture;
  return {&object, &body, &anim, &panel};
}

TEST_F(WidgetsTest, AScalingPanelScalesItsBodyAndNotTheDimBehindIt) {
  WidgetsTestPopup popup =
      MakeWidgetsTestPopup(*this, canvas, PanelAnim::AnimInType::FromScale, PanelAnim::AnimOutType::ToScale, true);
  popup.panel->OnAppear();
  Advance(0.2f);
  EXPECT_NEAR(popup.body->transform().localScale().x, 0.75f, 0.05f) << "half way from 0.5 to 1";
  EXPECT_FLOAT_EQ(popup.object->transform().localScale().x, 1.0f) << "the panel itself keeps its size";
  Advance(0.25f);
  EXPECT_FLOAT_EQ(popup.body->transform().localScale().x, 1.0f);
  popup.panel->Close();
  // Half of the 0.2 s takes the body from 1 towards 0.5, to about 0.75; the bound of 0.9 leaves
  // room for frame steps.
  Advance(0.1f);
  EXPECT_LT(popup.body->transform().localScale().x, 0.9f);
  EXPECT_FLOAT_EQ(popup.object->transform().localScale().x, 1.0f);
  Advance(0.15f);
  EXPECT_FALSE(popup.object->activeSelf());
}

TEST_F(WidgetsTest, AFadeInWithoutAGroupToFadeStillReportsItsEnd) {
  WidgetsTestPopup popup =
      MakeWidgetsTestPopup(*this, canvas, PanelAnim::AnimInType::FadeAlpha, PanelAnim::AnimOutType::None, false);
  // Code that waits for the completion event would hang if a fade without a target ended silently,
  // so exactly one report is expected.
  int inDone = 0;
  popup.anim->animInCompletedEvent.Subscribe([&] { ++inDone; }).AddTo(*popup.anim);
  popup.panel->OnAppear();
  Advance(0.5f);
  EXPECT_EQ(inDone, 1);
}

// The flag is held by reference across the wait, so the caller's variable must outlive the
// routine.
platform::Routine WidgetsTestLater(float seconds, bool& ran) {
  co_await platform::Wait(seconds);
  ran = true;
}

TEST_F(WidgetsTest, TheOutAnimationCancelsWhatWasTimedOnTheAnimator) {
  WidgetsTestPopup popup =
      MakeWidgetsTestPopup(*this, canvas, PanelAnim::AnimInType::None, PanelAnim::AnimOutType::FadeAlpha, true);
  popup.panel->OnAppear();
  bool routineRan = false;
  bool callRan = false;
  // Close comes first and both timers start after it, so it is the end of the out-animation, not
  // its beginning, that has to cancel them.
  popup.panel->Close();
  popup.anim->StartRoutine(WidgetsTestLater(1.0f, routineRan));
  platform::Tweens::DelayedCall(*popup.anim, 1.0f, [&] { callRan = true; });
  Advance(0.25f);
  ASSERT_FALSE(popup.object->activeSelf()) << "the fade has ended";
  // Activating the object again gives the timers a chance to run on: 1.25 s have passed by the
  // end, beyond their 1 s, so a surviving one would have set its flag.
  popup.object->SetActive(true);  // shown again without its appear step
  Advance(1.0f);
  EXPECT_FALSE(routineRan);
  EXPECT_FALSE(callRan);
}

}  // namespace
