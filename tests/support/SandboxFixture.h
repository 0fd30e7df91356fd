#pragma once

#include "support/ZoneFixture.h"

namespace testing_support {

// The developer sandbox played through the real session: splash, loading
// screen, the sandbox scene as zone 0, stored preferences in a fresh folder.
// The camera looks straight north, so the stick's axes are world x and z.
class SandboxFixture : public ZoneFixture {
 protected:
  SandboxFixture();
  ~SandboxFixture() override;

  // Splash → the sandbox; false when it did not become playable.
  bool LaunchSandbox(int grantMoney = 0);
  // Quits as a user would and plays the sandbox again on the same save.
  bool RestartSandbox();
};

}  // namespace testing_support
