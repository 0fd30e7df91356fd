#pragma once

#include <vector>

#include "items/ItemContainer.h"
#include "platform/core/Ref.h"

// A fixed row of places; items beyond the last place share it. Last in, first out.
class StackItemContainer : public ItemContainer {
 public:
  int Count() const override { return static_cast<int>(items.size()); }
  bool AddItem(Item* item, const ItemMoveOption& option) override;
  bool RemoveItem(Item*& item) override;
  using ItemContainer::AddItem;
  using ItemContainer::RemoveItem;

  void SetItemSlots(std::vector<platform::Ref<platform::Transform>> slots) { itemSlots = std::move(slots); }
  int SlotCount() const { return static_cast<int>(itemSlots.size()); }

  static void Describe(platform::Fields<StackItemContainer>& f);

 private:
  std::vector<platform::Ref<platform::Transform>> itemSlots;
  std::vector<platform::Ref<Item>> items;
};
