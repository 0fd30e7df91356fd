/*
 * Tracks numbered places whose occupied flags, not their item references, decide what is free.
 * Adding fills the lowest gap or appends a place, and removal empties a place without shifting the
 * others, so a number stays good while its place is held. The count field is kept by hand in
 * AddItem and Vacate, because items also contains empty places. With places 0 and 2 occupied, the
 * next add uses 1 and a plain removal takes 2.
 */
#include "items/SlotItemContainer.h"

#include "items/Item.h"
#include "items/ItemLedger.h"
#include "platform/core/Transform.h"

int SlotItemContainer::GetEmptyItemSlotIndexEnsured() {
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].occupied) return static_cast<int>(i);
  }
  const int next = static_cast<int>(items.size());
  // A place needs a slot to fly to.
  if (next >= Capacity() || next >= SlotCount()) return -1;
  // The new place starts unoccupied; only AddItem marks it taken, so calling this twice without an
  // add returns the same index.
  items.emplace_back();
  return next;
}

int SlotItemContainer::LastItemIndex() const {
  if (count == 0) return -1;
  // Scans the places rather than using count - 1, which would be wrong as soon as there is a gap.
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
    if (items[static_cast<size_t>(i)].occupied) return i;
  }
  return -1;
}

bool SlotItemContainer::IsPlaceOccupied(int index) const {
  return index >= 0 && index < static_cast<int>(items.size()) && items[static_cast<size_t>(index)].occupied;
}

bool SlotItemContainer::AddItem(Item* item, const ItemMoveOption& option) {
  if (item == nullptr) return false;
  const int place = GetEmptyItemSlotIndexEnsured();
  if (place < 0) return false;
  platform::Transform* slot = itemSlots[static_cast<size_t>(place)].Get();
  if (slot == nullptr) return false;
  items[static_cast<size_t>(place)] = Place{platform::Ref<Item>(item), true};
  ++count;
  ItemLedger::NoteHeld(*item);
  item->MoveTo(*slot, option);
  NotifyStateChange();
  return true;
}

// The index must be an occupied place: there is no check here, and count drops regardless. The
// item pointer is read before the place is reset, and may be null.
Item* SlotItemContainer::Vacate(int index) {
  Place& place = items[static_cast<size_t>(index)];
  Item* item = place.item.Get();
  place = Place{};
  --count;
  NotifyStateChange();
  return item;
}

bool SlotItemContainer::RemoveItem(Item*& item) {
  int index = -1;
  return RemoveItem(item, index);
}

bool SlotItemContainer::RemoveItem(Item*& item, int& index) {
  item = nullptr;
  index = LastItemIndex();
  if (index < 0) return false;
  item = Vacate(index);
  if (item != nullptr) ItemLedger::NoteTaken(*item);
  return true;
}

bool SlotItemContainer::GetItem(Item*& item, int& index) const {
  item = nullptr;
  index = LastItemIndex();
  if (index < 0) return false;
  // True means the place is occupied; the item may still be null if it was destroyed there.
  item = items[static_cast<size_t>(index)].item.Get();
  return true;
}

bool SlotItemContainer::GetItemAt(int index, Item*& item) const {
  item = nullptr;
  if (!IsPlaceOccupied(index)) return false;
  item = items[static_cast<size_t>(index)].item.Get();
  return true;
}

bool SlotItemContainer::RemoveItemAt(int index, Item*& item) {
  item = nullptr;
  if (!IsPlaceOccupied(index)) return false;
  item = Vacate(index);
  if (item != nullptr) ItemLedger::NoteTaken(*item);
  return true;
}

void SlotItemContainer::Describe(platform::Fields<SlotItemContainer>& f) {
  f.Base<ItemContainer>().Add("itemSlots", &SlotItemContainer::itemSlots);
}
