/*
 * Follows a scene load from the request to the closing of the loading screen, measuring its waits
 * in game time. A load is started through the game manager, the bar climbs while it runs, and the
 * scene becomes active once it is ready and any advert hold is over. After that the bar runs to
 * full, the screen closes and the listeners are told. Adverts are switched on only after the
 * launch, so the first load of the session is not held.
 */
#include "core/LoadingManager.h"

#include <gtest/gtest.h>

#include "core/EventGlobalManager.h"
#include "core/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "support/SessionFixture.h"
#include "ui/GUIManager.h"
#include "ui/UILoading.h"

using GameplayScene = GameplayManager::GameplayScene;

namespace {

class LoadingManagerTest : public testing_support::SessionFixture {
 protected:
  // Records the order in which the end of a load is heard.
  class Listener : public platform::Component {
   public:
    // Points to the test's own list and must be set before a load finishes, as OnFinish does not
    // check it.
    std::vector<std::string>* heard = nullptr;
    void OnFinish() { heard->push_back("finished"); }
  };

  UILoading& Bar() { return *GUIManager::DirectInstance()->LoadingUi(); }

  // Game time from now until the active scene is `name`.
  float TimeUntilActive(const std::string& name) {
    // Taken in double precision, so that the difference of two clock readings stays exact to well
    // below a frame.
    const double start = platform::Time::timeAsDouble();
    // Gives up after 30 s of game time without failing. A scene that never comes shows up as a
    // long wait, which the callers' upper limits catch.
    StepUntil(60 * 30, [&] { return engine->Scenes().ActiveScene().name() == name; });
    return static_cast<float>(platform::Time::timeAsDouble() - start);
  }
};

TEST_F(LoadingManagerTest, WithoutAdvertsTheSceneActivatesAsSoonAsItIsReady) {
  ASSERT_TRUE(Launch());
  GameManager::DirectInstance()->LoadGameplayScene(GameplayScene::Herbivore, false);
  EXPECT_TRUE(Bar().IsVisible()) << "shown when the load starts";
  const float waited = TimeUntilActive("Gameplay2");
  EXPECT_LT(waited, 1.0f);
  EXPECT_TRUE(Bar().IsVisible()) << "kept up while the bar fills";
  ASSERT_TRUE(StepUntilZonePlayable(1));
  EXPECT_FALSE(Bar().IsVisible());
  EXPECT_FLOAT_EQ(Bar().GetProgressValue(), 1.0f);
}

TEST_F(LoadingManagerTest, WithAdvertsTheLoadingScreenHoldsTenSecondsForTheFirstAdvert) {
  ASSERT_TRUE(Launch());
  GameManager::SetEnableAds(true);
  GameManager::DirectInstance()->LoadGameplayScene(GameplayScene::Marine, false);
  const float waited = TimeUntilActive("Gameplay3");
  // 0.1 s before the load starts, then more than 10 s of frame time.
  EXPECT_GE(waited, 10.1f - 1.0f / 60.0f);
  // Leaves three frames for the steps between the end of the hold and the scene change. A second
  // hold or an extra delay would go past it.
  EXPECT_LT(waited, 10.1f + 3.0f / 60.0f);
}

TEST_F(LoadingManagerTest, TheBarFollowsTheLoadAtItsSpeedsAndTheSceneActionRunsAfterTheScreenCloses) {
  ASSERT_TRUE(Launch());
  std::vector<std::string> heard;
  auto& listener = Create("Listener").AddComponent<Listener>();
  listener.heard = &heard;
  // The listener is created in the scene that is about to be replaced and would be destroyed with
  // it before it heard anything.
  platform::DontDestroyOnLoad(listener.gameObject());
  EventGlobalManager::DirectInstance()->OnFinishLoadScene.AddListener(listener, &Listener::OnFinish);
  LoadingManager& loading = *LoadingManager::DirectInstance();
  // Stored before the load starts. The list shared with the listener then shows which of the two
  // runs first.
  loading.SetSceneAction(SceneIndex::Gameplay2, [&heard] { heard.push_back("action"); });

  GameManager::SetEnableAds(true);  // a long hold, to watch the bar
  GameManager::DirectInstance()->LoadGameplayScene(GameplayScene::Herbivore, false);
  EXPECT_FLOAT_EQ(Bar().GetProgressValue(), 0.0f) << "reset when the load starts";
  Advance(2.1f);
  // 0.15 per second from 0.1 s on.
  EXPECT_NEAR(Bar().GetProgressValue(), 0.15f * 2.0f, 0.02f);
  // By now 8 s at 0.15 would make 1.2, so the bar has been stopped at 0.9 for some time. The
  // advert hold of 10 s keeps the scene from activating during the check.
  Advance(6.0f);
  EXPECT_NEAR(Bar().GetProgressValue(), 0.9f, 0.01f) << "it waits at the load's progress";
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return engine->Scenes().ActiveScene().name() == "Gameplay2"; }));
  // The missing 0.1 takes 0.033 s at 3 per second, which is two frames.
  Step(2);
  EXPECT_FLOAT_EQ(Bar().GetProgressValue(), 1.0f) << "0.1 left at 3 per second";
  EXPECT_TRUE(heard.empty()) << "the full bar shows for half a second";
  // Slightly more than the half second for which the full bar is shown.
  Advance(0.55f);
  EXPECT_EQ(heard, (std::vector<std::string>{"finished", "action"}));

  // A null action with the override clears the stored one.
  GameManager::SetEnableAds(false);
  heard.clear();
  // Loads the scene that is already active, so the listener hears a second finish while the old
  // action must stay silent.
  loading.LoadScene(SceneIndex::Gameplay2, nullptr, true);
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return !loading.IsLoading(); }));
  EXPECT_EQ(heard, (std::vector<std::string>{"finished"}));
}

TEST_F(LoadingManagerTest, TheFinishingBarRunsAtThreePerSecond) {
  ASSERT_TRUE(Launch());
  GameManager::DirectInstance()->LoadGameplayScene(GameplayScene::Herbivore, false);
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return engine->Scenes().ActiveScene().name() == "Gameplay2"; }));
  Step(1);
  const float start = Bar().GetProgressValue();
  // Also leaves room for the measurement: a start below 0.5 plus 0.3 stays under 1, so the bar is
  // not cut off at full.
  ASSERT_LT(start, 0.5f) << "a quick load leaves the bar low";
  Advance(0.1f);
  EXPECT_NEAR(Bar().GetProgressValue() - start, 0.3f, 0.03f);
}

}  // namespace
