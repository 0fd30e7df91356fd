#include "items/PickupableItemContainer.h"

bool PickupableItemContainer::AddItem(Item* item, const ItemMoveOption&) {
  auto* pickable = dynamic_cast<PickupableItem*>(item);
  if (pickable == nullptr || Count() >= Capacity()) return false;
  // An item lies in one container at a time.
  if (PickupableItemContainer* previous = pickable->holder.Get(); previous != nullptr && previous != this) {
    if (previous->Drop(pickable)) previous->NotifyStateChange();
  }
  if (pickable->holder.Get() == this) return true;
  pickable->holder = this;
  // Room for a full pile at the first item: a pen's poo comes and goes all day.
  if (items.capacity() < static_cast<size_t>(Capacity())) items.reserve(static_cast<size_t>(Capacity()));
  items.emplace_back(pickable);
  NotifyStateChange();
  return true;
}

void PickupableItemContainer::OnItemPickup(PickupableItem& item) {
  item.SetPickupableState(false);
  if (Drop(&item)) NotifyStateChange();
}

void PickupableItemContainer::OnItemDestroyed(PickupableItem& item) {
  if (Drop(&item)) NotifyStateChange();
}

bool PickupableItemContainer::Drop(PickupableItem* item) {
  if (item == nullptr) return false;
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (it->Get() == item) {
      items.erase(it);
      if (item->holder.Get() == this) item->holder.Reset();
      return true;
    }
  }
  return false;
}

bool PickupableItemContainer::RemoveItem(Item*& item) {
  item = nullptr;
  if (items.empty()) return false;
  PickupableItem* last = items.back().Get();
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
  item = items.empty() ? nullptr : items.back().Get();
  return item != nullptr;
}

void PickupableItemContainer::Describe(platform::Fields<PickupableItemContainer>& f) { f.Base<ItemContainer>(); }
