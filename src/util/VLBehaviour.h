#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

class ConfigManager;
class EventGlobalManager;
class GameManager;

// Base of the game's scene components. Inside a subclass the name Transform
// means the accessor below; write platform::Transform for the type.
class VLBehaviour : public platform::Component {
 public:
  // Its own transform. The engine stores it with the object for the object's
  // whole life, so this is already the cached lookup: no search, no refresh.
  platform::Transform& Transform() const { return transform(); }

  // The session's managers, looked up once and kept while they live; a
  // manager that is gone is looked up again. Null once the game is quitting.
  // Defined beside the managers (core/VLBehaviourManagers.cpp): this layer
  // only knows their names.
  GameManager* Gm() const;
  EventGlobalManager* Evm() const;
  ConfigManager* Cfg() const;

  // Called when an object pool hands the object out and when it takes it back.
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}

 private:
  mutable platform::Ref<platform::Component> gameManager;
  mutable platform::Ref<platform::Component> eventManager;
  mutable platform::Ref<platform::Component> configManager;
};
