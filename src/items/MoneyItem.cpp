#include "items/MoneyItem.h"

void MoneyItem::DestroyItemCore() {
  HoldingAmount = 0;
  Item::DestroyItemCore();
}
