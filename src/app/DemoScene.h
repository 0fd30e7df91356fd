#pragma once

#include "platform/core/SceneManager.h"

// A corner of a zoo built in code to show the renderer and the UI: ground and
// paths, an enclosure with a lion cub, a pond with a fountain, a checkout with
// sparkles, a HUD with a money counter, a badge and a click-counting button, a
// price tag in the world, and the keeper walking about with the floating
// joystick (or WASD and the arrow keys); until touched, a demo finger plays.
class DemoScene {
 public:
  static constexpr int BuildIndex = 90;
  static void Register(platform::SceneManager& scenes);
  static void Build(platform::Scene& scene);
};
