#pragma once

#include <memory>

#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

class GameplayManager;

namespace platform {
class NullAnalytics;
class NullLocalNotifications;
}  // namespace platform

namespace testing_support {

// A headless engine with the game's content: the shipped scenes and
// components, stored preferences in a fresh folder and the null services.
// Launch() plays the logo and the splash scene up to a playable zone.
class SessionFixture : public HeadlessEngine {
 protected:
  SessionFixture();
  ~SessionFixture() override;

  // Logo → splash → the zone; false when the zone did not become playable.
  bool Launch();
  // Quits the running game as a user would, then starts a new engine on
  // the same stored preferences (the services start empty again unless the
  // test keeps its own).
  void QuitAndRestart();
  // Ends the running game without quitting, as when it is killed: nothing it
  // would save on the way out reaches the stored preferences. Then starts a
  // new engine on what was stored before.
  void KillAndRestart();
  // Steps until the zone `zone` is loaded and its loading screen closed.
  bool StepUntilZonePlayable(int zone, int maxFrames = 60 * 30);

  GameplayManager* Hub() const;
  platform::NullAnalytics& Analytics() const;
  platform::NullLocalNotifications& Notifications() const;

  TempFolder data;
  LogCapture log;

 private:
  void StartEngine();
};

}  // namespace testing_support
