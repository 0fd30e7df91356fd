#pragma once

#include "items/Item.h"
#include "platform/core/Ref.h"
#include "platform/physics/Collider.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

class PickupableItemContainer;

// An item lying loose on the ground, picked up by walking over it. Its pick-up
// region is enabled exactly while it is pickable.
class PickupableItem : public Item {
 public:
  explicit PickupableItem(ItemType type = ItemType::Any) : Item(type) {}

  bool IsPickupable() const { return isPickupable; }
  void SetPickupableState(bool pickupable);
  // Tells the listeners once, when pickable. Whoever holds the item (its
  // pickable container, told directly) switches it off.
  void OnPickup();
  platform::rx::Observable<platform::rx::Unit> PickedUpObservable() const { return pickedUpSubject.Observe(); }

  // The trigger volume through which walkers reach the item.
  void SetInteractRegion(platform::Collider* region);
  platform::Collider* InteractRegion() const { return interactRegionCollider.Get(); }

  static void Describe(platform::Fields<PickupableItem>& f);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class PickupableItemContainer;

  platform::Ref<platform::Collider> interactRegionCollider;
  // The container it lies in: a plain link rather than a subscription, so
  // dropping and taking poo allocates nothing.
  platform::Ref<PickupableItemContainer> holder;
  bool isPickupable = false;
  platform::rx::Subject<platform::rx::Unit> pickedUpSubject;
};
