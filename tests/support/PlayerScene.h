#pragma once

#include <string>
#include <vector>

#include "app/StickSteering.h"
#include "items/ItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "support/SessionFixture.h"

class GameplayManager;
class InteractRegion;
class ItemContainerInteractRegion;
class PlayerController;

namespace platform {
class Joystick;
}

namespace testing_support {

// A zone built in code around the player: the hub with the shipped
// configuration and a fresh save, a joystick canvas, the main camera, and the
// player made from its prefab, standing at the origin. Regions and containers
// are added by the test.
class PlayerScene : public SessionFixture {
 protected:
  PlayerScene();
  ~PlayerScene() override;

  // Makes the player again with the main camera turned to `cameraYaw` degrees.
  void RespawnPlayer(float cameraYaw);
  // The hand's upgrade levels in the saved record, applied as a purchase would.
  void SetUpgradeLevels(int capacityLevel, int speedLevel);

  // A floor patch at `at` whose collider (or colliders) carry the region tag.
  template <class R>
  R& AddRegion(const platform::Vector3& at, int colliders = 1) {
    platform::GameObject& object = platform::GameObject::Create("region");
    object.transform().SetPosition(at);
    AddRegionColliders(object, colliders);
    return object.AddComponent<R>();
  }
  // A stack of `capacity` places exposed through an item-container region at `at`.
  ItemContainer& AddContainer(const platform::Vector3& at, ContainerType type, ItemType kind, int capacity,
                              float interval);
  // A money pile of `count` bundles of 1 exposed through a region at `at`.
  // Bundles of `holding` each (1 as in the savanna).
  ItemContainer& AddMoneyPile(const platform::Vector3& at, int count, float interval, int holding = 1);
  ItemContainerInteractRegion& AddContainerRegion(ItemContainer& container, const platform::Vector3& at);
  // Items of `kind`, each put into `container` at once.
  void Fill(ItemContainer& container, ItemType kind, int count);

  // Puts the player at `at`; the trigger pass sees it on the next step.
  void Teleport(const platform::Vector3& at);
  int Money() const;

  PlayerController& Player() const;
  ItemContainer& Hand() const;

  // Held by the test; it feeds the axes like the on-screen joystick does.
  StickSteering stick;
  platform::Ref<platform::GameObject> joystickCanvas;
  platform::Ref<platform::GameObject> mainCamera;

 private:
  static void AddRegionColliders(platform::GameObject& region, int count);
  platform::Ref<platform::GameObject> player;
};

}  // namespace testing_support
