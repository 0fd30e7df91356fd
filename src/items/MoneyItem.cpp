/*
 * Zeroes a money bundle's amount ahead of the base teardown, and registers that field.
 */
#include "items/MoneyItem.h"

void MoneyItem::DestroyItemCore() {
  HoldingAmount = 0;
  Item::DestroyItemCore();
}

void MoneyItem::Describe(platform::Fields<MoneyItem>& f) {
  f.Base<Item>().Add("HoldingAmount", &MoneyItem::HoldingAmount);
}
