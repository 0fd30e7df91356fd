#pragma once

#include <cstdint>

#include "items/Item.h"

// A bundle of banknotes. Collectors add up the amounts of the bundles they take.
class MoneyItem : public Item {
 public:
  MoneyItem() : Item(ItemType::Money) {}

  // Set by whoever makes the bundle.
  int32_t HoldingAmount = 0;

  // A bundle that goes back to the pool carries no value into its next use.
  void DestroyItemCore() override;

  static void Describe(platform::Fields<MoneyItem>& f);
};
