/*
 * Stores every unit as an object in the grid, so the count is the number of items. The ledger is
 * told of each item gained or handed out, and listeners are notified last, after the list has
 * changed.
 */
#include "items/GridItemContainer.h"

#include "items/ItemLedger.h"

bool GridItemContainer::AddItem(Item* item, const ItemMoveOption& option) {
  if (item == nullptr || Count() >= Capacity()) return false;
  ItemLedger::NoteHeld(*item);
  AddToGrid(items, *item, option);
  NotifyStateChange();
  return true;
}

bool GridItemContainer::RemoveItem(Item*& item) {
  item = nullptr;
  if (items.empty()) return false;
  // May yield null; the removal still counts and returns true, so callers must test the item.
  item = TakeFromGrid(items);
  if (item != nullptr) ItemLedger::NoteTaken(*item);
  NotifyStateChange();
  return true;
}

void GridItemContainer::Describe(platform::Fields<GridItemContainer>& f) { f.Base<GridItemContainerBase>(); }
