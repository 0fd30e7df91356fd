/*
 * Holds a last-in, first-out list over a row of slots that may be shorter than the capacity. Each
 * add and removal updates the list, then the ledger, then the listeners.
 */
#include "items/StackItemContainer.h"

#include <algorithm>

#include "items/Item.h"
#include "items/ItemLedger.h"
#include "platform/core/Transform.h"

bool StackItemContainer::AddItem(Item* item, const ItemMoveOption& option) {
  if (item == nullptr || Count() >= Capacity() || itemSlots.empty()) return false;
  // With three slots, the first three items take 0, 1 and 2, and a sixth gets min(5, 2) = 2,
  // sharing the last.
  const int place = std::min(Count(), SlotCount() - 1);
  platform::Transform* slot = itemSlots[static_cast<size_t>(place)].Get();
  if (slot == nullptr) return false;
  items.emplace_back(item);
  ItemLedger::NoteHeld(*item);
  item->MoveTo(*slot, option);
  NotifyStateChange();
  return true;
}

bool StackItemContainer::RemoveItem(Item*& item) {
  item = nullptr;
  if (items.empty()) return false;
  item = items.back().Get();
  items.pop_back();
  // A stale entry is dropped and reported as removed, with a null item.
  if (item != nullptr) ItemLedger::NoteTaken(*item);
  NotifyStateChange();
  return true;
}

void StackItemContainer::Describe(platform::Fields<StackItemContainer>& f) {
  f.Base<ItemContainer>().Add("itemSlots", &StackItemContainer::itemSlots);
}
