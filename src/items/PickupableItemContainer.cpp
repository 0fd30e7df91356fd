#include "items/PickupableItemContainer.h"

bool PickupableItemContainer::AddItem(Item* item, const ItemMoveOption&) {
  auto* pickable = dynamic_cast<PickupableItem*>(item);
  if (pickable == nullptr || Count() >= Capacity()) return false;
  const platform::Ref<PickupableItem> ref(pickable);
  const platform::Ref<PickupableItemContainer> self(this);
  platform::rx::Disposable subscription = pickable->PickedUpObservable().First().Subscribe(
      [self, ref] {
        if (PickupableItemContainer* container = self.Get()) container->OnItemPickup(ref);
      },
      [self, ref] {
        // Completion without a pick-up: the item was destroyed where it lay.
        PickupableItemContainer* container = self.Get();
        if (container != nullptr && container->Drop(ref.Get())) container->NotifyStateChange();
      });
  items.push_back(Entry{ref, std::move(subscription)});
  NotifyStateChange();
  return true;
}

void PickupableItemContainer::OnItemPickup(const platform::Ref<PickupableItem>& ref) {
  PickupableItem* item = ref.Get();
  if (item == nullptr) return;
  item->SetPickupableState(false);
  Drop(item);
  NotifyStateChange();
}

bool PickupableItemContainer::Drop(const PickupableItem* item) {
  if (item == nullptr) return false;
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (it->item.Get() == item) {
      // Moved out first: ending the subscription may run while it delivers.
      Entry gone = std::move(*it);
      items.erase(it);
      return true;
    }
  }
  return false;
}

bool PickupableItemContainer::RemoveItem(Item*& item) {
  item = nullptr;
  if (items.empty()) return false;
  PickupableItem* last = items.back().item.Get();
  if (last == nullptr) {
    items.pop_back();
    NotifyStateChange();
    return true;
  }
  last->OnPickup();
  // An item that was not pickable sent no event; it leaves all the same, so
  // the next call does not hand it out a second time.
  if (Drop(last)) NotifyStateChange();
  item = last;
  return true;
}

bool PickupableItemContainer::GetItem(Item*& item) const {
  item = items.empty() ? nullptr : items.back().item.Get();
  return item != nullptr;
}

void PickupableItemContainer::Describe(platform::Fields<PickupableItemContainer>& f) { f.Base<ItemContainer>(); }
