#pragma once

#include <cstdint>
#include <vector>

#include "items/GridItemContainerBase.h"
#include "items/MoneyItem.h"

// A pile of banknote bundles: the grid layout on money items only, so every
// removal yields a bundle with its amount.
class MoneyItemContainer : public GridItemContainerBase {
 public:
  int Count() const override { return static_cast<int>(visualItems.size()); }
  // Refuses anything that is not a money bundle.
  bool AddItem(Item* item, const ItemMoveOption& option) override;
  bool RemoveItem(Item*& item) override;
  using ItemContainer::AddItem;
  using ItemContainer::RemoveItem;

  // An authored hint for whoever fills the pile; the layout does not use it.
  int32_t DefaultItemHoldingAmount() const { return defaultItemHoldingAmount; }

  static void Describe(platform::Fields<MoneyItemContainer>& f);

 private:
  int32_t defaultItemHoldingAmount = 1;
  std::vector<platform::Ref<MoneyItem>> visualItems;
};
