#pragma once

#include <vector>

#include "items/GridItemContainerBase.h"

// A pile that shows one object for every `visualItemRatio` units and only
// counts the others: a large store stays cheap to draw. Adding a counted-only
// unit lets its item vanish; removing one hands out no item.
class CompactGridItemContainer : public GridItemContainerBase {
 public:
  int Count() const override { return actualCount; }
  bool AcceptVisualItem() const override;
  bool AddItem(Item* item, const ItemMoveOption& option) override;
  bool RemoveItem(Item*& item) override;
  using ItemContainer::AddItem;
  using ItemContainer::RemoveItem;

  int VisualItemRatio() const;
  void SetVisualItemRatio(int ratio) { visualItemRatio = ratio; }
  int VisualItemCount() const { return static_cast<int>(visualItems.size()); }

  static void Describe(platform::Fields<CompactGridItemContainer>& f);

 private:
  int visualItemRatio = 1;
  int actualCount = 0;
  std::vector<platform::Ref<Item>> visualItems;
};
