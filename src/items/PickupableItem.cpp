/*
 * Ties an item's pick-up flag to its collider and passes pick-up and destruction on to the
 * container that holds it. The container, not OnPickup itself, clears the flag.
 */
#include "items/PickupableItem.h"

#include "items/PickupableItemContainer.h"

void PickupableItem::Awake() {
  Item::Awake();
  SetPickupableState(isPickupable);
}

void PickupableItem::SetPickupableState(bool pickupable) {
  isPickupable = pickupable;
  if (platform::Collider* region = interactRegionCollider.Get()) region->SetEnabled(pickupable);
}

void PickupableItem::SetInteractRegion(platform::Collider* region) {
  interactRegionCollider = region;
  // A region set late takes on the current flag.
  SetPickupableState(isPickupable);
}

void PickupableItem::OnPickup() {
  if (!isPickupable) return;
  // Listeners run before the container switches the item off, so they still see it as pickable.
  pickedUpSubject.OnNext();
  if (PickupableItemContainer* container = holder.Get()) container->OnItemPickup(*this);
}

void PickupableItem::OnDestroy() {
  // The last word: whoever still holds the item lets it go.
  if (PickupableItemContainer* container = holder.Get()) container->OnItemDestroyed(*this);
  pickedUpSubject.OnCompleted();
  Item::OnDestroy();
}

void PickupableItem::Describe(platform::Fields<PickupableItem>& f) {
  f.Base<Item>().Add("interactRegionCollider", &PickupableItem::interactRegionCollider);
}
