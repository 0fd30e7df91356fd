#pragma once

#include <random>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {
class Animator;
}

// Lets the demo's animal roam its enclosure: walk to a spot, eat or look
// around, now and then a happy spin.
class DemoAnimalWander : public platform::Component {
 public:
  platform::Vector2 areaMin{-1.0f, -1.0f};
  platform::Vector2 areaMax{1.0f, 1.0f};
  float speed = 1.1f;

 protected:
  void Start() override;
  void Update() override;

 private:
  enum class Doing { Walking, Eating, Resting };
  void PickNext();
  float Roll(float min, float max);

  platform::Ref<platform::Animator> animator;
  std::minstd_rand random{7u};
  Doing doing = Doing::Resting;
  platform::Vector3 goal{0.0f};
  float timer = 1.0f;
};
