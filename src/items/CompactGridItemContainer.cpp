/*
 * Keeps a full count beside a shorter list of shown objects. Adding and removing use the same
 * modulo rule, so the last unit in is the first out and an object leaves with the unit it came
 * with.
 */
#include "items/CompactGridItemContainer.h"

#include <algorithm>

#include "items/ItemLedger.h"

// A ratio below 1 counts as 1, which keeps the modulo from dividing by zero.
int CompactGridItemContainer::VisualItemRatio() const { return std::max(1, visualItemRatio); }

// Asks about the next unit: with ratio 3 it is shown at counts 0, 3 and 6, so 7 units show 3
// objects.
bool CompactGridItemContainer::AcceptVisualItem() const { return actualCount % VisualItemRatio() == 0; }

bool CompactGridItemContainer::AddItem(Item* item, const ItemMoveOption& option) {
  if (item == nullptr || Count() >= Capacity()) return false;
  ItemLedger::NoteHeld(*item);
  if (AcceptVisualItem()) {
    AddToGrid(visualItems, *item, option);
  } else {
    item->DestroyItem(true);
  }
  // Counted before the notification, so listeners that read Count() see the new amount.
  ++actualCount;
  NotifyStateChange();
  return true;
}

bool CompactGridItemContainer::RemoveItem(Item*& item) {
  item = nullptr;
  if (Count() == 0) return false;
  // Units 1, 1 + ratio, 1 + 2·ratio... are the ones that have an object.
  if ((actualCount - 1) % VisualItemRatio() == 0 && !visualItems.empty()) item = TakeFromGrid(visualItems);
  if (item != nullptr) ItemLedger::NoteTaken(*item);
  --actualCount;
  NotifyStateChange();
  return true;
}

void CompactGridItemContainer::Describe(platform::Fields<CompactGridItemContainer>& f) {
  f.Base<GridItemContainerBase>().Add("visualItemRatio", &CompactGridItemContainer::visualItemRatio);
}
