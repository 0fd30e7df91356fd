/*
 * Plays the unlock animations and the padlock directly, without a site, and samples scales,
 * positions and activity at chosen moments. PlayAnimation reports whether it started, and its done
 * action comes later, once the open view has settled. Times given to Advance add up within a test,
 * so changing one step shifts the checks after it.
 */
#include "sites/SiteUnlockAnimation.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "sites/ExpandRootSiteUnlockAnimation.h"
#include "sites/LockModel.h"
#include "sites/RisingRootSiteUnlockAnimation.h"
#include "support/HeadlessEngine.h"

using platform::GameObject;
using platform::Vector3;

namespace {

class SiteUnlockAnimationTest : public testing_support::HeadlessEngine {};

TEST_F(SiteUnlockAnimationTest, TheExpandAnimationShrinksTheLockedViewAwayAndPopsTheOpenViewUp) {
  auto& animation = Create("Site").AddComponent<ExpandRootSiteUnlockAnimation>();
  platform::Ref<GameObject> locked(Create("Locked"));
  GameObject& open = Create("Open");
  // Starts hidden because showing the open view is the animation's job, done at once when it
  // starts.
  open.SetActive(false);
  animation.lockedViewRoot = locked;
  animation.unlockedViewRoot = &open;
  int done = 0;
  ASSERT_TRUE(animation.PlayAnimation([&] { ++done; }));
  EXPECT_TRUE(open.activeSelf());
  Advance(0.2f);
  EXPECT_LT(locked->transform().localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(open.transform().localScale().x, 0.0f) << "the open view waits 0.2 s";
  // Now 0.35 s in. The checks below fall at 0.65 s, when the open view is larger than full size
  // but not done, and at 0.75 s, when it has settled at exactly 1.
  Advance(0.15f);
  EXPECT_FALSE(locked) << "destroyed once shrunk";
  Advance(0.3f);
  EXPECT_GT(open.transform().localScale().x, 1.0f) << "overshoots";
  EXPECT_EQ(done, 0);
  Advance(0.1f);
  EXPECT_EQ(done, 1);
  EXPECT_FLOAT_EQ(open.transform().localScale().x, 1.0f);
}

TEST_F(SiteUnlockAnimationTest, TheRisingAnimationLiftsItsPartFromTheHidePointIntoPlace) {
  auto& animation = Create("Site").AddComponent<RisingRootSiteUnlockAnimation>();
  platform::Ref<GameObject> locked(Create("Locked"));
  GameObject& open = Create("Open");
  open.SetActive(false);
  GameObject& rising = Create("Rising", &open.transform());
  // This is the resting place. The animation has to remember it before moving the part to the hide
  // point, or it could not bring it back.
  rising.transform().SetPosition(Vector3(1.0f, 0.0f, 2.0f));
  GameObject& hide = Create("Hide");
  hide.transform().SetPosition(Vector3(1.0f, -3.0f, 2.0f));
  animation.lockedViewRoot = locked;
  animation.unlockedViewRoot = &open;
  animation.risingRoot = &rising.transform();
  animation.hidePoint = &hide.transform();
  int done = 0;
  ASSERT_TRUE(animation.PlayAnimation([&] { ++done; }));
  EXPECT_TRUE(open.activeSelf());
  EXPECT_EQ(rising.transform().position(), hide.transform().position());
  Step();
  EXPECT_FALSE(locked);
  Advance(0.45f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rising.transform().position(), Vector3(1.0f, 0.0f, 2.0f));
  // The part to raise is required: without it nothing plays, even though the open view is still
  // set.
  animation.risingRoot = nullptr;
  EXPECT_FALSE(animation.PlayAnimation([] {})) << "nothing to raise";
}

TEST_F(SiteUnlockAnimationTest, DestroyingAnAnimationMidwayNeverCallsItsDoneAction) {
  GameObject& site = Create("Site");
  auto& animation = site.AddComponent<ExpandRootSiteUnlockAnimation>();
  // The open view alone is enough to start; the locked view is left out here.
  animation.unlockedViewRoot = &Create("Open");
  int done = 0;
  ASSERT_TRUE(animation.PlayAnimation([&] { ++done; }));
  // Well before the animation's end at 0.75 s, so the done action is still pending when the object
  // goes.
  Advance(0.2f);
  platform::Destroy(site);
  Advance(1.0f);
  EXPECT_EQ(done, 0);
}

TEST_F(SiteUnlockAnimationTest, ThePadlockTurnsOnceASecondAndVanishesOnlyWhileActive) {
  GameObject& object = Create("Lock");
  auto& lock = object.AddComponent<LockModel>();
  Advance(0.25f);
  // A turn a second makes 0.25 s equal 90 degrees. At 60 frames a second one frame is 6 degrees,
  // so the tolerance is half a frame.
  EXPECT_NEAR(lock.Transform().localEulerAngles().y, 90.0f, 3.0f) << "a quarter turn";
  // With a delay of 0.2 s the scale is untouched at 0.15 s, and by 0.55 s the padlock has shrunk
  // and switched itself off.
  lock.Vanish(0.2f);
  Advance(0.15f);
  EXPECT_FLOAT_EQ(lock.Transform().localScale().x, 1.0f) << "waits for its delay";
  Advance(0.4f);
  EXPECT_FALSE(object.activeSelf());
  object.SetActive(false);
  GameObject& hidden = Create("Hidden");
  auto& other = hidden.AddComponent<LockModel>();
  hidden.SetActive(false);
  other.Vanish(0.0f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(other.Transform().localScale().x, 1.0f) << "an inactive padlock does not vanish";
}

}  // namespace
