#pragma once

#include <functional>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/PointerHandler.h"
#include "support/SessionFixture.h"

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace testing_support {

// A stick the test holds in any direction, as a thumb on the joystick would.
class TestStick : public platform::AxisSource {
 public:
  platform::Vector2 value{0.0f};
  platform::Vector2 AxisValue() const override { return value; }
};

// The developer sandbox played through the real session: splash, loading
// screen, the sandbox scene as zone 0, stored preferences in a fresh folder.
// The camera looks straight north, so the stick's axes are world x and z.
class SandboxFixture : public SessionFixture {
 protected:
  SandboxFixture();
  ~SandboxFixture() override;

  // Splash → the sandbox; false when it did not become playable.
  bool LaunchSandbox(int grantMoney = 0);
  // Quits as a user would and plays the sandbox again on the same save.
  bool RestartSandbox();

  platform::GameObject* Find(std::string_view path) const;
  platform::Transform& PlayerTransform() const;
  // Steers towards `target` (height ignored) until within `radius`; false
  // when it did not get there in `maxSeconds`. The stick is let go after.
  bool WalkTo(const platform::Vector3& target, float maxSeconds = 15.0f, float radius = 0.3f);
  // Called once per frame while walking or standing, for tests that record
  // what happens on the way.
  std::function<void()> everyFrame;
  // Lets go of the stick and waits.
  void Stand(float seconds);

  TestStick stick;

 private:
  void HoldStick();
};

}  // namespace testing_support
