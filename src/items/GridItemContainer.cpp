#include "items/GridItemContainer.h"

bool GridItemContainer::AddItem(Item* item, const ItemMoveOption& option) {
  if (item == nullptr || Count() >= Capacity()) return false;
  AddToGrid(items, *item, option);
  NotifyStateChange();
  return true;
}

bool GridItemContainer::RemoveItem(Item*& item) {
  item = nullptr;
  if (items.empty()) return false;
  item = TakeFromGrid(items);
  NotifyStateChange();
  return true;
}

void GridItemContainer::Describe(platform::Fields<GridItemContainer>& f) { f.Base<GridItemContainerBase>(); }
