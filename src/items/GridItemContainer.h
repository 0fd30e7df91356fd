#pragma once

#include <vector>

#include "items/GridItemContainerBase.h"

// A pile of goods on a table: items fill the grid places in order and leave
// it last in, first out.
class GridItemContainer : public GridItemContainerBase {
 public:
  int Count() const override { return static_cast<int>(items.size()); }
  bool AddItem(Item* item, const ItemMoveOption& option) override;
  bool RemoveItem(Item*& item) override;
  using ItemContainer::AddItem;
  using ItemContainer::RemoveItem;

  static void Describe(platform::Fields<GridItemContainer>& f);

 private:
  std::vector<platform::Ref<Item>> items;
};
