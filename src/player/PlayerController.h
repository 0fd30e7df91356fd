#pragma once

#include <span>

#include "items/ItemContainer.h"
#include "items/ItemType.h"
#include "platform/core/Ref.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Unit.h"
#include "util/VLBehaviour.h"

class CharacterAnimationController;
class Item;

// The keeper the user steers: walks with the joystick, carries a stack in its
// hands and exchanges items and money with the regions it walks into.
//
// Public surface shared with regions, sites and tests; the implementation
// (fields, routines, the fishing and thief interfaces) lives with the class.
class PlayerController : public VLBehaviour {
 public:
  platform::Transform* MiddleBodyPoint() const;
  CharacterAnimationController* AnimationController() const;
  ItemContainer* HandContainer() const;
  float MovementSpeed() const;

  bool IsInThiefMode() const;
  bool IsGameControlled() const;
  void SetGameControlled(bool controlled);

  void ToggleThiefMode(bool on);
  void ToggleFishingMode(bool on);
  void ToggleVisibility(bool visible, bool playFX);

  // Each item flies to the chest and credits 1 on arrival.
  void CollectMoneyItems(std::span<Item* const> moneyItems);
  // Decoration only; `moneyAmount` is credited once, 0.6 s later.
  void CollectVisualMoneyItems(std::span<Item* const> moneyItems, int moneyAmount);

  // One value, then complete.
  platform::rx::Observable<platform::rx::Unit> ObserveItemPickedUpFirstTime(::ItemType itemType);
  platform::rx::Observable<platform::rx::Unit> ObserveItemPickedUpAndDispensedFirstTime(::ItemType itemType);

  // Leaves every recorded region as if the player had walked out.
  void ExitAllInteractRegions();
};
