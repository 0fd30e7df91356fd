/*
 * Checks when the hub lets the popup gift appear, by putting the player and the guide into each
 * mix of thief chase and camera focus. The chase is set on the player and the focus is registered
 * with the guide, and the hub's answer must reflect both. The cases share one scene, so each one
 * sets or undoes its own state.
 */
#include <gtest/gtest.h>

#include "core/GameplayManager.h"
#include "player/PlayerController.h"
#include "progression/GuideManager.h"
#include "support/PlayerScene.h"

namespace {

class GameplayManagerRewardsTest : public testing_support::PlayerScene {};

TEST_F(GameplayManagerRewardsTest, TheGiftWaitsForTheChaseAndTheCameraFocusToEnd) {
  struct Case {
    const char* what;
    bool chasing;
    bool focusing;
    bool expected;
  };
  const Case cases[] = {
      {"a quiet moment", false, false, true},
      {"a thief chase", true, false, false},
      {"a camera focus", false, true, false},
      {"both", true, true, false},
  };
  GameplayManager& hub = *GameplayManager::Instance();
  GuideManager& guide = *GuideManager::Instance();
  for (const Case& c : cases) {
    // Called with false as well, so the chase of the second row is over before the third row tests
    // the focus alone.
    Player().ToggleThiefMode(c.chasing);
    if (c.focusing) {
      IFocusGuide::FocusEntry entry;
      entry.FocusTarget = &Player().transform();
      // Holds the session until it is stopped.
      entry.FocusFinishedAction = [] {};
      guide.RegisterFocusTarget(std::move(entry));
    }
    ASSERT_EQ(guide.HasActiveFocusSession(), c.focusing) << c.what;
    EXPECT_EQ(hub.ShouldShowPopupGift(), c.expected) << c.what;
    // An entry left running would carry its session into whatever follows.
    if (c.focusing) guide.StopCurrentFocus();
  }
}

}  // namespace
