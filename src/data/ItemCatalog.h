#pragma once

#include <memory>

#include "data/ItemConfigGroup.h"
#include "data/ItemType.h"

// The item records of the running zone, for the components that show or make
// items (quantity labels, sites). The zone hub puts its configuration's item
// group here when it loads it; the records stay alive while in use.
class ItemCatalog {
 public:
  static void Use(std::shared_ptr<const ItemConfigGroup> items);
  // Stops using `items` if they are still the ones in use.
  static void Forget(const ItemConfigGroup* items);
  // The record of `kind`; none while no records are in use or when the kind has none.
  static const ItemConfig* Find(ItemType kind);
  static bool InUse() { return current != nullptr; }

 private:
  static inline std::shared_ptr<const ItemConfigGroup> current;
};
