#pragma once

#include <vector>

#include "items/ItemContainer.h"
#include "items/PickupableItem.h"
#include "platform/core/Ref.h"
#include "platform/rx/Disposable.h"

// Loose items lying where they were dropped (ripe produce, poo). Items are not
// moved; they leave when picked up, whether a character walks over one or
// takes it through the container.
class PickupableItemContainer : public ItemContainer {
 public:
  int Count() const override { return static_cast<int>(items.size()); }
  // Refuses anything that is not a pickable item.
  bool AddItem(Item* item, const ItemMoveOption& option) override;
  bool RemoveItem(Item*& item) override;
  bool GetItem(Item*& item) const override;
  using ItemContainer::AddItem;
  using ItemContainer::GetItem;
  using ItemContainer::RemoveItem;

  static void Describe(platform::Fields<PickupableItemContainer>& f);

 private:
  struct Entry {
    platform::Ref<PickupableItem> item;
    platform::rx::Disposable pickedUp;  // ends when the entry goes
  };

  void OnItemPickup(const platform::Ref<PickupableItem>& item);
  // Drops the entry of `item`; false when it holds none.
  bool Drop(const PickupableItem* item);

  std::vector<Entry> items;
};
