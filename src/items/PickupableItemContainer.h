#pragma once

#include <vector>

#include "items/ItemContainer.h"
#include "items/PickupableItem.h"
#include "platform/core/Ref.h"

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
  friend class PickupableItem;

  // Told by the item it holds.
  void OnItemPickup(PickupableItem& item);
  void OnItemDestroyed(PickupableItem& item);
  // Drops the entry of `item` and its link back; false when it holds none.
  bool Drop(PickupableItem* item);

  std::vector<platform::Ref<PickupableItem>> items;
};
