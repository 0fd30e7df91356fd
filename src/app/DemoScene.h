#pragma once

#include "platform/core/SceneManager.h"

// A corner of a zoo built in code to show the renderer: ground and paths, an
// enclosure with a lion cub, a pond with a fountain, a checkout with
// sparkles, and the keeper walking about (WASD or the arrow keys).
class DemoScene {
 public:
  static constexpr int BuildIndex = 90;
  static void Register(platform::SceneManager& scenes);
  static void Build(platform::Scene& scene);
};
