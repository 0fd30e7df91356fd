/*
 * Checks the queue of camera sessions that show the player a target and then give the view back. A
 * registered entry starts at once if the guide is idle and otherwise waits; it holds the camera on
 * its target, then either releases by itself after a delay or, if it carries a finished action,
 * stays until StopCurrentFocus is called. The pointer object is shared between sessions and direct
 * ShowTargetIndicator calls, so the tests also follow who put it up. State is read through the
 * enabled virtual camera and the pointer's active flag.
 */
#include "progression/GuideManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/VirtualCamera.h"
#include "progression/VirtualFocusCamera.h"
#include "support/HeadlessEngine.h"

using platform::GameObject;

namespace {

// A guide with its focus camera pair and a pointer object, built in code.
class GuideManagerTest : public testing_support::HeadlessEngine {
 protected:
  GuideManagerTest() {
    GameObject& cameras = Create("FocusCamera");
    focus = &cameras.AddComponent<VirtualFocusCamera>();
    cam1 = &Create("vCam1", &cameras.transform()).AddComponent<platform::VirtualCamera>();
    cam2 = &Create("vCam2", &cameras.transform()).AddComponent<platform::VirtualCamera>();
    // Both start disabled because Followed reads an enabled camera as a running focus; none
    // enabled means the view is back on the player.
    cam1->SetEnabled(false);
    cam2->SetEnabled(false);
    focus->vCam1 = cam1;
    focus->vCam2 = cam2;
    indicator = &Create("Pointer");
    GameObject& object = Create("Guide");
    // Activation comes after the camera and pointer are assigned, because the guide hides the
    // pointer at that moment: the first test expects it hidden without running a frame.
    object.SetActive(false);
    guide = &object.AddComponent<GuideManager>();
    guide->virtualFocusCamera = focus;
    guide->targetIndicatorObject = indicator;
    object.SetActive(true);
  }

  platform::Transform& Target(const std::string& name, const platform::Vector3& position) {
    GameObject& target = Create(name);
    target.transform().SetPosition(position);
    return target.transform();
  }
  // The target the live focus camera follows, or none when the view is back on the player.
  platform::Transform* Followed() const {
    // The pair takes turns, so either camera may be the live one. If both were enabled, the answer
    // would come from cam1.
    for (platform::VirtualCamera* cam : {cam1, cam2}) {
      if (cam->enabled()) return cam->follow.Get();
    }
    return nullptr;
  }

  VirtualFocusCamera* focus = nullptr;
  platform::VirtualCamera* cam1 = nullptr;
  platform::VirtualCamera* cam2 = nullptr;
  GameObject* indicator = nullptr;
  GuideManager* guide = nullptr;
};

TEST_F(GuideManagerTest, ThePointerIsHiddenWhenTheGuideIsCreated) { EXPECT_FALSE(indicator->activeSelf()); }

TEST_F(GuideManagerTest, TwoEntriesRunOneAfterTheOtherAndTheCameraReturnsOnlyAfterTheSecond) {
  platform::Transform& first = Target("first", {1, 0, 0});
  platform::Transform& second = Target("second", {5, 0, 0});
  guide->RegisterFocusTarget({&first, false, 6.0f, 0.0f, {}});
  guide->RegisterFocusTarget({&second, true, 8.0f, 0.0f, {}});
  EXPECT_TRUE(guide->HasActiveFocusSession());
  EXPECT_EQ(guide->QueuedFocusCount(), 1u) << "the second waits";
  EXPECT_EQ(Followed(), &first);
  EXPECT_FALSE(indicator->activeSelf()) << "no pointer for the first";
  // 1.5 s hold, then 0.5 s more.
  Advance(GuideManager::FocusHoldDuration + GuideManager::FocusReleaseDelay + 0.05f);
  EXPECT_EQ(Followed(), &second) << "straight from the first to the second";
  EXPECT_TRUE(indicator->activeSelf());
  EXPECT_EQ(indicator->transform().position(), second.position());
  EXPECT_FLOAT_EQ((cam1->enabled() ? cam1 : cam2)->lens.orthographicSize, 8.0f);
  Advance(GuideManager::FocusHoldDuration + GuideManager::FocusReleaseDelay);
  EXPECT_FALSE(guide->HasActiveFocusSession());
  EXPECT_EQ(Followed(), nullptr) << "back to the player";
  EXPECT_FALSE(indicator->activeSelf());
}

TEST_F(GuideManagerTest, APreFocusWaitHoldsTheCameraBack) {
  platform::Transform& target = Target("target", {2, 0, 2});
  guide->RegisterFocusTarget({&target, false, 0.0f, 1.0f, {}});
  Advance(0.9f);
  EXPECT_EQ(Followed(), nullptr);
  EXPECT_TRUE(guide->HasActiveFocusSession()) << "the session has begun";
  // 0.9 s is short of the 1.0 s wait and 1.1 s is past it, so the camera must move in between.
  Advance(0.2f);
  EXPECT_EQ(Followed(), &target);
}

TEST_F(GuideManagerTest, AFinishedActionRunsAfterTheHoldAndKeepsTheSessionUntilItStopsIt) {
  platform::Transform& first = Target("first", {1, 0, 0});
  platform::Transform& second = Target("second", {3, 0, 0});
  std::vector<float> ranAt;
  guide->RegisterFocusTarget({&first, false, 0.0f, 0.0f, [&] { ranAt.push_back(platform::Time::time()); }});
  guide->RegisterFocusTarget({&second, false, 0.0f, 0.0f, {}});
  const float start = platform::Time::time();
  Advance(GuideManager::FocusHoldDuration + 0.05f);
  ASSERT_EQ(ranAt.size(), 1u);
  EXPECT_NEAR(ranAt[0] - start, GuideManager::FocusHoldDuration, 0.02f);
  // Far longer than the release delay: with a finished action set, time alone does not end the
  // session.
  Advance(10.0f);
  EXPECT_EQ(Followed(), &first) << "an action that never stops the focus blocks the queue";
  EXPECT_EQ(guide->QueuedFocusCount(), 1u);
  // The next entry takes over inside this call; the check below runs without a frame in between.
  guide->StopCurrentFocus();
  EXPECT_EQ(Followed(), &second);
}

TEST_F(GuideManagerTest, AnActionThatStopsTheFocusAtOnceHandsOverToTheNextEntry) {
  platform::Transform& first = Target("first", {1, 0, 0});
  platform::Transform& second = Target("second", {3, 0, 0});
  // The stop arrives from inside the guide's own callback, so the guide must cope with its current
  // session ending, and the next one starting, while it is still running the action.
  guide->RegisterFocusTarget({&first, false, 0.0f, 0.0f, [this] { guide->StopCurrentFocus(); }});
  guide->RegisterFocusTarget({&second, false, 0.0f, 0.0f, {}});
  Advance(GuideManager::FocusHoldDuration + 0.05f);
  EXPECT_EQ(Followed(), &second);
  EXPECT_TRUE(guide->HasActiveFocusSession());
}

TEST_F(GuideManagerTest, ATargetDestroyedBeforeItsTurnIsSkippedButItsSessionStillEnds) {
  platform::Transform& first = Target("first", {1, 0, 0});
  platform::Transform& gone = Target("gone", {3, 0, 0});
  guide->RegisterFocusTarget({&first, false, 0.0f, 0.0f, {}});
  guide->RegisterFocusTarget({&gone, true, 0.0f, 0.0f, {}});
  platform::Destroy(gone.gameObject());
  // Time for two full sessions, 4.0 s, and a little more. The entry whose target is gone must
  // neither block the queue nor leave its arrow showing, although it asked for one.
  Advance(2.0f * (GuideManager::FocusHoldDuration + GuideManager::FocusReleaseDelay) + 0.1f);
  EXPECT_FALSE(guide->HasActiveFocusSession());
  EXPECT_FALSE(indicator->activeSelf());
  EXPECT_EQ(Followed(), nullptr);
}

TEST_F(GuideManagerTest, ShowAndHideThePointer) {
  platform::Transform& point = Target("point", {4, 1, -2});
  guide->ShowTargetIndicator(point);
  EXPECT_TRUE(indicator->activeSelf());
  EXPECT_EQ(indicator->transform().position(), point.position());
  guide->HideTargetIndicator();
  EXPECT_FALSE(indicator->activeSelf());
}

}  // namespace

namespace {

// The tutorial's pointer and the camera sessions of unlocks share the guide:
// a session that did not put the arrow up must not take the tutorial's down,
// while a session's own arrow goes with it.
TEST_F(GuideManagerTest, OnlyASessionsOwnArrowGoesWhenTheCameraReturns) {
  struct Case {
    const char* name;
    bool sessionShowsArrow;
    bool pointerShownBefore;
    bool shownAfter;
  };
  // In the third case the session moves the arrow to its own site and so takes it over: the
  // tutorial's pointer is not put back afterwards.
  const Case cases[] = {
      {"tutorial pointer, plain session", false, true, true},
      {"session arrow", true, false, false},
      {"tutorial pointer replaced by the session's arrow", true, true, false},
      {"nothing shown", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Transform& spot = Target(std::string("spot ") + c.name, {2, 0, 2});
    platform::Transform& site = Target(std::string("site ") + c.name, {-3, 0, 5});
    if (c.pointerShownBefore) guide->ShowTargetIndicator(spot);
    guide->RegisterFocusTarget({&site, c.sessionShowsArrow, 0.0f, 0.0f, {}});
    // Half the hold, 0.75 s, lands while the session is still on its target. The 2.0 s that follow
    // bring the total to 2.75 s, past the end of the session at 2.0 s.
    Advance(GuideManager::FocusHoldDuration * 0.5f);
    if (c.sessionShowsArrow) EXPECT_EQ(indicator->transform().position(), site.position());
    Advance(GuideManager::FocusHoldDuration + GuideManager::FocusReleaseDelay);
    ASSERT_FALSE(guide->HasActiveFocusSession());
    EXPECT_EQ(indicator->activeSelf(), c.shownAfter);
    if (c.shownAfter) EXPECT_EQ(indicator->transform().position(), spot.position());
    // The cases share one guide, so a pointer left up here would spoil the next case's starting
    // state.
    guide->HideTargetIndicator();
  }
}

}  // namespace
