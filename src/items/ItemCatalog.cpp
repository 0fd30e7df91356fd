/*
 * Holds the current item configuration group and answers lookups, null without one.
 */
#include "items/ItemCatalog.h"

void ItemCatalog::Use(std::shared_ptr<const ItemConfigGroup> items) { current = std::move(items); }

const ItemConfig* ItemCatalog::Find(ItemType kind) { return current ? current->GetItem(kind) : nullptr; }
