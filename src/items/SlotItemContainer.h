#pragma once

#include <vector>

#include "items/ItemContainer.h"
#include "platform/core/Ref.h"

// Numbered places that may have gaps (a food trough): a new item takes the
// first free place, removal takes the item on the highest occupied place, and
// a place can be emptied by its number (the animal that reserved it).
class SlotItemContainer : public ItemContainer {
 public:
  int Count() const override { return count; }
  bool AddItem(Item* item, const ItemMoveOption& option) override;
  bool RemoveItem(Item*& item) override;
  bool RemoveItem(Item*& item, int& index) override;
  bool GetItem(Item*& item, int& index) const override;
  bool GetItemAt(int index, Item*& item) const override;
  bool RemoveItemAt(int index, Item*& item) override;
  using ItemContainer::AddItem;
  using ItemContainer::GetItem;
  using ItemContainer::RemoveItem;

  // There must be at least as many slots as the capacity.
  void SetItemSlots(std::vector<platform::Ref<platform::Transform>> slots) { itemSlots = std::move(slots); }
  int SlotCount() const { return static_cast<int>(itemSlots.size()); }

  static void Describe(platform::Fields<SlotItemContainer>& f);
  // The first free place, adding one while there are fewer than the capacity; -1 when none.
  int GetEmptyItemSlotIndexEnsured();
  // The highest occupied place, -1 when empty.
  int LastItemIndex() const;
  bool IsPlaceOccupied(int index) const;

 private:
  // An occupied place keeps its item weakly: an item destroyed in place still
  // holds the place until it is taken out.
  struct Place {
    platform::Ref<Item> item;
    bool occupied = false;
  };

  Item* Vacate(int index);

  std::vector<platform::Ref<platform::Transform>> itemSlots;
  std::vector<Place> items;
  int count = 0;
};
