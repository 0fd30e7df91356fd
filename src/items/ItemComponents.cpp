/*
 * Binds the name of each concrete item, container and reporter component to its class in the
 * registry passed in. ItemContainer and GridItemContainerBase are absent because both leave
 * Count() pure, so neither can be instantiated.
 */
#include "items/ItemComponents.h"

#include "items/AnimalAsItem.h"
#include "items/CompactGridItemContainer.h"
#include "items/ContainerMaxStateReporter.h"
#include "items/ContainerQuantityReporter.h"
#include "items/GridItemContainer.h"
#include "items/Item.h"
#include "items/ListItemContainer.h"
#include "items/MoneyItem.h"
#include "items/MoneyItemContainer.h"
#include "items/PickupableItem.h"
#include "items/PickupableItemContainer.h"
#include "items/SlotItemContainer.h"
#include "items/StackItemContainer.h"

// Scenes and prefabs refer to these strings, so a string has to stay as it is even when its class
// is renamed. A new component needs its own line here before they can name it.
void RegisterItemComponents(platform::ComponentRegistry& registry) {
  registry.Register<Item>("Item");
  registry.Register<MoneyItem>("MoneyItem");
  registry.Register<AnimalAsItem>("AnimalAsItem");
  registry.Register<PickupableItem>("PickupableItem");
  registry.Register<GridItemContainer>("GridItemContainer");
  registry.Register<CompactGridItemContainer>("CompactGridItemContainer");
  registry.Register<MoneyItemContainer>("MoneyItemContainer");
  registry.Register<ListItemContainer>("ListItemContainer");
  registry.Register<StackItemContainer>("StackItemContainer");
  registry.Register<SlotItemContainer>("SlotItemContainer");
  registry.Register<PickupableItemContainer>("PickupableItemContainer");
  registry.Register<ContainerQuantityReporter>("ContainerQuantityReporter");
  registry.Register<ContainerMaxStateReporter>("ContainerMaxStateReporter");
}
