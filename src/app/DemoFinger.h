#pragma once

#include "platform/core/Component.h"

// Plays the demo by itself until someone touches it: taps the HUD button by
// name, then holds a finger on the lower screen and circles it, so the
// floating joystick steers the keeper round the zoo corner. Any key or press
// of the user's own ends it for good.
class DemoFinger : public platform::Component {
 public:
  static constexpr int PointerId = 77;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool UserTookOver() const;

  int frame = 0;
  bool holding = false;
  bool retired = false;
  float angle = 0.0f;
};
