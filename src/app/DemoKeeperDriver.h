#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Tamberlin {
class CharacterAnimationController;
}

// Walks the demo's keeper with the "Horizontal" and "Vertical" axes (the
// floating joystick, WASD or the arrow keys), relative to the screen. Space
// toggles the carried stack.
class DemoKeeperDriver : public platform::Component {
 public:
  float speed = 3.2f;
  platform::Vector2 areaMin{-6.0f, -8.0f};
  platform::Vector2 areaMax{6.0f, 8.0f};
  platform::Ref<platform::GameObject> carriedStack;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetCarrying(bool value);

  platform::Ref<Tamberlin::CharacterAnimationController> animation;
  bool carrying = false;
};
