/*
 * Keeps two arrays in step: entry n of items rests on entry n of itemSlots, with no gaps. Adding
 * appends at the top, while removing takes either the top entry or the highest one of a given
 * kind. Both change the list first and call NotifyStateChange last, so listeners see the new
 * count. An entry whose item no longer resolves still counts until it is removed.
 */
#include "items/ListItemContainer.h"

#include "items/Item.h"
#include "platform/core/Transform.h"

void ListItemContainer::Awake() {
  ItemContainer::Awake();
  // A tower's storage is made with the character: its hands fill and empty
  // all day, and the first load must not ask the heap mid-game.
  items.reserve(itemSlots.size());
  for (const auto& ref : itemSlots) {
    if (platform::Transform* slot = ref.Get()) slot->gameObject().ReserveChildren(1);
  }
}

bool ListItemContainer::ContainsItem(::ItemType kind) const {
  if (items.empty()) return false;
  // Any goes by the entries alone; a particular kind needs an item that still resolves.
  if (kind == ::ItemType::Any) return true;
  for (const auto& held : items) {
    if (const Item* item = held.Get(); item != nullptr && item->Type() == kind) return true;
  }
  return false;
}

bool ListItemContainer::AddItem(Item* item, const ItemMoveOption& option) {
  if (item == nullptr || Count() >= Capacity() || Count() >= SlotCount()) return false;
  // Count() is read before the append, so it is the index of the new top: with two items held, the
  // third goes to slot 2.
  platform::Transform* slot = itemSlots[static_cast<size_t>(Count())].Get();
  if (slot == nullptr) return false;
  // Room for a full tower at the first item: hands fill and empty all day.
  if (items.capacity() < itemSlots.size()) items.reserve(itemSlots.size());
  items.emplace_back(item);
  item->MoveTo(*slot, option);
  NotifyStateChange();
  return true;
}

bool ListItemContainer::RemoveItem(Item*& item) {
  item = nullptr;
  if (items.empty()) return false;
  // The entry goes even when its item no longer resolves, so true can come with a null item.
  item = items.back().Get();
  items.pop_back();
  NotifyStateChange();
  return true;
}

bool ListItemContainer::RemoveItem(::ItemType kind, Item*& item) {
  if (kind == ::ItemType::Any) return RemoveItem(item);
  item = nullptr;
  // Searching from the top finds the highest match, which leaves the fewest items to shift.
  for (int i = Count() - 1; i >= 0; --i) {
    Item* candidate = items[static_cast<size_t>(i)].Get();
    if (candidate == nullptr || candidate->Type() != kind) continue;
    item = candidate;
    // Taking index 1 out of four turns entries 2 and 3 into 1 and 2, and the loop below snaps them
    // onto slots 1 and 2.
    items.erase(items.begin() + i);
    // The ones above drop into the gap at once.
    for (int j = i; j < Count(); ++j) {
      Item* above = items[static_cast<size_t>(j)].Get();
      platform::Transform* slot = itemSlots[static_cast<size_t>(j)].Get();
      if (above != nullptr && slot != nullptr) above->MoveTo(*slot, ItemMoveOption::Snap);
    }
    NotifyStateChange();
    return true;
  }
  return false;
}

bool ListItemContainer::GetMaxIndicatorPosition(platform::Vector3& position) const {
  position = platform::Vector3(0.0f);
  const int n = Count();
  // Keeps n - 1 a valid slot index; position stays zero on every false return.
  if (n == 0 || n > SlotCount()) return false;
  const platform::Transform* top = itemSlots[static_cast<size_t>(n - 1)].Get();
  if (top == nullptr) return false;
  position = top->position() + platform::math::Up * MaxIndicatorHeight;
  return true;
}

Item* ListItemContainer::ItemAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items[static_cast<size_t>(index)].Get();
}

void ListItemContainer::Describe(platform::Fields<ListItemContainer>& f) {
  f.Base<ItemContainer>().Add("itemSlots", &ListItemContainer::itemSlots);
}
