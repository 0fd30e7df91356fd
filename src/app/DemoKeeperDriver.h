#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Tamberlin {
class CharacterAnimationController;
}

// Walks the demo's keeper: WASD or the arrow keys steer it relative to the
// screen; until a key is pressed it strolls a loop around the zoo corner on
// its own. Space toggles the carried stack.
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
  platform::Vector2 ReadKeys();
  platform::Vector3 AutopilotDirection();
  void SetCarrying(bool value);

  platform::Ref<Tamberlin::CharacterAnimationController> animation;
  bool steeredByKeys = false;
  bool carrying = false;
  bool spaceWasDown = false;
  float autopilotAngle = 0.0f;
};
