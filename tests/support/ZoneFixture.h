#pragma once

#include <functional>
#include <string_view>

#include "app/StickSteering.h"
#include "platform/core/Math.h"
#include "support/SessionFixture.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace testing_support {

class SaveBuilder;

// A real zone played through the real session: the logo, the loading screen,
// then the zone the stored texts name, with stored preferences in a fresh
// folder. The keeper is walked with a held stick through the same steering
// the autoplay bot uses.
class ZoneFixture : public SessionFixture {
 protected:
  ZoneFixture();
  ~ZoneFixture() override;

  // Stores `save` and launches; false when its zone did not become playable.
  bool LaunchZone(const SaveBuilder& save);
  // A new game saved in zone `zone`.
  bool LaunchZone(int zone);
  // Quits as a user would and launches again on the same stored texts.
  bool Relaunch();
  // Kills the game (no save on the way out) and launches again on what was stored.
  bool KillAndRelaunch();

  platform::GameObject* Find(std::string_view path) const;
  platform::Vector3 PositionOf(std::string_view path) const;
  platform::Transform& PlayerTransform() const;
  // Steers towards `target` (height ignored) until within `radius`; false
  // when it did not get there in `maxSeconds`. The stick is let go after.
  bool WalkTo(const platform::Vector3& target, float maxSeconds = 15.0f, float radius = 0.3f);
  // Lets go of the stick and waits.
  void Stand(float seconds);
  // Quits and starts a new engine on the same stored preferences, the stick
  // held in the new one.
  void RestartEngine();

  // Called once per frame while walking or standing, for tests that record
  // what happens on the way.
  std::function<void()> everyFrame;
  StickSteering stick;

 private:
  void HoldStick();
  void ReleaseStick();
};

}  // namespace testing_support
