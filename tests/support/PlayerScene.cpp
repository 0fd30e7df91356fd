/*
 * Sets up a small playable zone in code: joystick canvas, gameplay hub, main camera and a player
 * instantiated from its prefab. Tests then add regions with containers behind them, fill the
 * containers and teleport the player onto the regions. The hub and camera are made before the
 * player, and the player is looked up through a reference that changes with a respawn, so a
 * PlayerController or hand kept from before a respawn must not be used afterwards.
 */
#include "support/PlayerScene.h"

#include <gtest/gtest.h>

#include "core/GameplayManager.h"
#include "items/Item.h"
#include "items/MoneyItem.h"
#include "items/MoneyItemContainer.h"
#include "items/StackItemContainer.h"
#include "platform/data/Prefab.h"
#include "platform/input/Input.h"
#include "platform/input/Joystick.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "player/ItemContainerInteractRegion.h"
#include "player/PlayerController.h"
#include "support/ItemScene.h"

namespace testing_support {

using platform::GameObject;
using platform::Vector3;

PlayerScene::PlayerScene() {
  GameObject& canvas = Create("JoystickCanvas");
  GameObject& stickObject = Create("Joystick", &canvas.transform());
  auto& joystick = stickObject.AddComponent<platform::Joystick>();
  joystickCanvas = &canvas;

  GameObject& hubObject = Create("GameplayManager");
  // The hub stays inactive until its configuration, canvas and joystick are set, so that waking it
  // finds them in place.
  hubObject.SetActive(false);
  auto& hub = hubObject.AddComponent<GameplayManager>();
  std::string error;
  hub.config = GameplayConfig::Load(error);
  EXPECT_NE(hub.config, nullptr) << error;
  hub.joyStickCanvas = &canvas;
  hub.simpleJoystick = &joystick;
  hubObject.SetActive(true);

  GameObject& camera = Create("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<platform::Camera>();
  mainCamera = &camera;

  engine->GetModule<platform::Input>().AddAxisSource(stick);
  RespawnPlayer(0.0f);
}

PlayerScene::~PlayerScene() {
  // The input module is handed the stick, a member of this fixture, so it has to let go of it
  // here: members are destroyed right after this body, while the engine in the base class lives
  // on. The check covers a test that ends with no current input module.
  if (platform::Input* input = platform::Input::Current()) input->RemoveAxisSource(stick);
}

void PlayerScene::RespawnPlayer(float cameraYaw) {
  // Empty on the constructor's call, so the first spawn skips the removal and its frame.
  if (GameObject* old = player.Get()) {
    platform::Destroy(*old);
    // One frame passes after the destroy call and before the new player is made, so the two do not
    // overlap in the scene.
    Step();
  }
  if (GameObject* camera = mainCamera.Get()) camera->transform().SetEulerAngles(Vector3(45.0f, cameraYaw, 0.0f));
  GameObject* made = platform::Instantiate(platform::Prefab::Load("player/Player"));
  // A failed assertion leaves this function but not its caller, and the player reference keeps its
  // former value.
  ASSERT_NE(made, nullptr);
  player = made;
}

void PlayerScene::SetUpgradeLevels(int capacityLevel, int speedLevel) {
  auto& record = *Hub()->Data().playerData;
  record.HandCapacityUpgradeState->CurrentUpgradeLevel = capacityLevel;
  record.MovementSpeedUpgradeState->CurrentUpgradeLevel = speedLevel;
  // The levels are plain writes to the record; this call is what tells its observers, once for
  // both.
  record.NotifyStateChange();
}

void PlayerScene::AddRegionColliders(GameObject& region, int count) {
  region.SetTag("InteractRegion");
  // The first collider goes on the region object itself and the others on children, so a count of
  // 1 creates no patch.
  for (int i = 0; i < count; ++i) {
    // Overlapping patches, as a region drawn with two shapes has.
    GameObject& patch = i == 0 ? region : GameObject::Create("patch", &region.transform());
    patch.SetTag("InteractRegion");
    auto& box = patch.AddComponent<platform::BoxCollider>();
    box.SetTrigger(true);
    box.SetSize(Vector3(2.0f, 0.2f, 2.0f));
    // Shifts each box by 0.2 in x: the first spans -1 to 1 and the second -0.8 to 1.2, so a player
    // in the middle touches both at once. The height of 0.2 centred at 0.1 puts the underside at
    // 0.
    box.SetCenter(Vector3(0.2f * static_cast<float>(i), 0.1f, 0.0f));
  }
}

ItemContainerInteractRegion& PlayerScene::AddContainerRegion(ItemContainer& container, const Vector3& at) {
  auto& region = AddRegion<ItemContainerInteractRegion>(at);
  region.SetItemContainer(&container);
  return region;
}

ItemContainer& PlayerScene::AddContainer(const Vector3& at, ContainerType type, ItemType kind, int capacity,
                                         float interval) {
  // The container stands 2 units beyond its region in z, clear of the floor patch, which reaches 1
  // unit from its centre. Slots rise by 0.2, so a capacity of 3 puts them at 0, 0.2 and 0.4.
  auto& stack = MakeContainer<StackItemContainer>(at + Vector3(0.0f, 0.0f, 2.0f));
  stack.SetItemSlots(MakeSlots(stack, capacity, Vector3(0.0f, 0.2f, 0.0f)));
  stack.Initialize(type, kind, capacity);
  stack.SetItemExchangeThrottleDuration(interval);
  AddContainerRegion(stack, at);
  return stack;
}

ItemContainer& PlayerScene::AddMoneyPile(const Vector3& at, int count, float interval, int holding) {
  auto& pile = MakeContainer<MoneyItemContainer>(at + Vector3(0.0f, 0.0f, 2.0f));
  pile.SetLayout(Vector3(0.5f, 0.15f, 0.3f), {3, 3}, 30);
  // The count is both the size given here and the number of bundles added below; 4 bundles holding
  // 5 come to 20 in money.
  pile.Initialize(ContainerType::Source, ItemType::Money, count);
  pile.SetItemExchangeThrottleDuration(interval);
  for (int i = 0; i < count; ++i) {
    auto& bundle = MakeItem<MoneyItem>(at + Vector3(0.0f, 0.0f, 2.0f));
    bundle.HoldingAmount = holding;
    pile.AddItem(&bundle, ItemMoveOption::Snap);
  }
  AddContainerRegion(pile, at);
  return pile;
}

void PlayerScene::Fill(ItemContainer& container, ItemType kind, int count) {
  for (int i = 0; i < count; ++i) container.AddItem(&MakeKind(kind, container.transform().position()));
}

void PlayerScene::Teleport(const Vector3& at) { player->transform().SetPosition(at); }

int PlayerScene::Money() const { return GameplayManager::Instance()->Data().Money(); }

PlayerController& PlayerScene::Player() const { return *player->GetComponent<PlayerController>(); }

ItemContainer& PlayerScene::Hand() const { return *Player().HandContainer(); }

}  // namespace testing_support
