#pragma once

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

// Base of the game's scene components. Inside a subclass the name Transform
// means the accessor below; write platform::Transform for the type.
class VLBehaviour : public platform::Component {
 public:
  // Its own transform. The engine stores it with the object for the object's
  // whole life, so this is already the cached lookup: no search, no refresh.
  platform::Transform& Transform() const { return transform(); }

  // Called when an object pool hands the object out and when it takes it back.
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}
};
