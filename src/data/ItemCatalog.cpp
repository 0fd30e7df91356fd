/*
 * Holds one shared item group for the whole program and answers lookups from it.
 */
#include "data/ItemCatalog.h"

void ItemCatalog::Use(std::shared_ptr<const ItemConfigGroup> items) { current = std::move(items); }

void ItemCatalog::Forget(const ItemConfigGroup* items) {
  // Comparing addresses lets an old zone leave late: if the next group is already in use, nothing
  // is cleared.
  if (current.get() == items) current.reset();
}

const ItemConfig* ItemCatalog::Find(ItemType kind) { return current ? current->GetItem(kind) : nullptr; }
