#include "items/PickupableItem.h"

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
  SetPickupableState(isPickupable);
}

void PickupableItem::OnPickup() {
  if (isPickupable) pickedUpSubject.OnNext();
}

void PickupableItem::OnDestroy() {
  // The last word: whoever still holds the item lets it go.
  pickedUpSubject.OnCompleted();
  Item::OnDestroy();
}

void PickupableItem::Describe(platform::Fields<PickupableItem>& f) {
  f.Base<Item>().Add("interactRegionCollider", &PickupableItem::interactRegionCollider);
}
