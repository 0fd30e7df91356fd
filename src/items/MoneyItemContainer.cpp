/*
 * Puts money items into the inherited grid and takes them out again, telling ItemLedger of each
 * item that comes or goes before listeners hear of the change.
 */
#include "items/MoneyItemContainer.h"

#include "items/ItemLedger.h"

bool MoneyItemContainer::AddItem(Item* item, const ItemMoveOption& option) {
  // A null item fails the cast too, so one test refuses both.
  auto* money = dynamic_cast<MoneyItem*>(item);
  if (money == nullptr || Count() >= Capacity()) return false;
  ItemLedger::NoteHeld(*money);
  AddToGrid(visualItems, *money, option);
  NotifyStateChange();
  return true;
}

bool MoneyItemContainer::RemoveItem(Item*& item) {
  item = nullptr;
  if (visualItems.empty()) return false;
  item = TakeFromGrid(visualItems);
  // An entry that yields no item is still reported as removed.
  if (item != nullptr) ItemLedger::NoteTaken(*item);
  NotifyStateChange();
  return true;
}

void MoneyItemContainer::Describe(platform::Fields<MoneyItemContainer>& f) {
  f.Base<GridItemContainerBase>().Add("defaultItemHoldingAmount", &MoneyItemContainer::defaultItemHoldingAmount);
}
