/*
 * Registers the player controller and the floor region components under string names, each equal
 * to its class name without a namespace.
 */
#include "player/PlayerComponents.h"

#include "platform/data/ComponentRegistry.h"
#include "player/ATMRegion.h"
#include "player/ActionInteractRegion.h"
#include "player/AnimalUnlockRegion.h"
#include "player/InteractRegion.h"
#include "player/ItemContainerInteractRegion.h"
#include "player/MoneyUnlockActionInteractRegion.h"
#include "player/OpenPlayerUIRegion.h"
#include "player/OpenStaffUIRegion.h"
#include "player/PlayerController.h"
#include "player/PlayerHandCapacityUpgradeRegion.h"
#include "player/RegionBurstEffect.h"
#include "player/StaffHandCapacityUpgradeRegion.h"
#include "player/StaffMovementSpeedUpgradeRegion.h"
#include "player/TemporaryHireStaffRegion.h"
#include "player/TriggerInteractRegion.h"
#include "player/UnlockInteractRegion.h"

// The strings are what scene and prefab files refer to, so renaming a class must leave its string
// alone or those files no longer match. OpenUIRegion has no line because its OpenPopup is pure
// virtual and it cannot be created; its two concrete kinds are listed instead. HoldInteractRegion
// has none either and appears only as a base of listed classes. A new component needs both its
// include and a line here.
void RegisterPlayerComponents(platform::ComponentRegistry& registry) {
  registry.Register<InteractRegion>("InteractRegion");
  registry.Register<ItemContainerInteractRegion>("ItemContainerInteractRegion");
  registry.Register<TriggerInteractRegion>("TriggerInteractRegion");
  registry.Register<ActionInteractRegion>("ActionInteractRegion");
  registry.Register<MoneyUnlockActionInteractRegion>("MoneyUnlockActionInteractRegion");
  registry.Register<UnlockInteractRegion>("UnlockInteractRegion");
  registry.Register<AnimalUnlockRegion>("AnimalUnlockRegion");
  registry.Register<RegionBurstEffect>("RegionBurstEffect");
  registry.Register<PlayerController>("PlayerController");
  registry.Register<OpenPlayerUIRegion>("OpenPlayerUIRegion");
  registry.Register<OpenStaffUIRegion>("OpenStaffUIRegion");
  registry.Register<ATMRegion>("ATMRegion");
  registry.Register<PlayerHandCapacityUpgradeRegion>("PlayerHandCapacityUpgradeRegion");
  registry.Register<StaffHandCapacityUpgradeRegion>("StaffHandCapacityUpgradeRegion");
  registry.Register<StaffMovementSpeedUpgradeRegion>("StaffMovementSpeedUpgradeRegion");
  registry.Register<TemporaryHireStaffRegion>("TemporaryHireStaffRegion");
}
