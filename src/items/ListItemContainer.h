#pragma once

#include <vector>

#include "items/ItemContainer.h"
#include "platform/core/Ref.h"

// A tower of items in a character's hands: item n sits on slot n, and taking
// one out of the middle lets the ones above it drop down a slot at once.
class ListItemContainer : public ItemContainer {
 public:
  // How far above the top item the full marker floats.
  static constexpr float MaxIndicatorHeight = 0.8f;

  int Count() const override { return static_cast<int>(items.size()); }
  bool ContainsItem(::ItemType kind) const override;
  bool AddItem(Item* item, const ItemMoveOption& option) override;
  bool RemoveItem(Item*& item) override;
  bool RemoveItem(::ItemType kind, Item*& item) override;
  bool GetMaxIndicatorPosition(platform::Vector3& position) const override;
  using ItemContainer::AddItem;
  using ItemContainer::RemoveItem;

  // The capacity must never exceed the number of slots.
  void SetItemSlots(std::vector<platform::Ref<platform::Transform>> slots) { itemSlots = std::move(slots); }
  int SlotCount() const { return static_cast<int>(itemSlots.size()); }

  static void Describe(platform::Fields<ListItemContainer>& f);
  void Awake() override;
  // The item on slot `index` (none past the top).
  Item* ItemAt(int index) const;

 private:
  std::vector<platform::Ref<platform::Transform>> itemSlots;
  std::vector<platform::Ref<Item>> items;
};
