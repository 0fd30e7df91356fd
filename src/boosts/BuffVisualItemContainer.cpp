/*
 * Turns a buff's kind into an index into two parallel lists, row slots and button prefabs, and
 * puts a ready button in the slot. SpawnBuff checks both lists before it clears the slot, then
 * instantiates the prefab, finds its BuffVisualItem and initialises it. ItemAt later reads the
 * button back from the slot's children, so this class keeps no pointer of its own to what it
 * spawned.
 */
#include "boosts/BuffVisualItemContainer.h"

#include <string>

#include "boosts/BuffVisualItem.h"
#include "data/BuffConfigGroup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"

void BuffVisualItemContainer::Describe(platform::Fields<BuffVisualItemContainer>& f) {
  f.Add("buffItemSlots", &BuffVisualItemContainer::buffItemSlots)
      .Add("buffVisualItemPrefabs", &BuffVisualItemContainer::buffVisualItemPrefabs);
}

BuffVisualItem* BuffVisualItemContainer::SpawnBuff(const BuffConfig& config, bool isFree) {
  const auto index = static_cast<size_t>(config.Type);
  // A kind past the end of the list gives a null slot, so it ends in the error below instead of
  // reading outside the vector.
  platform::Transform* slot = index < buffItemSlots.size() ? buffItemSlots[index].Get() : nullptr;
  if (slot == nullptr || index >= buffVisualItemPrefabs.size() || !buffVisualItemPrefabs[index]) {
    platform::Log::Error("the buff row has no place or button for " + std::string(platform::EnumName(config.Type)) +
                         " (ui/PlayScreen.json BuffRow)");
    return nullptr;
  }
  // Clearing waits until the checks above have passed, so a failed lookup leaves the old button in
  // place.
  for (int i = 0; i < slot->childCount(); ++i) platform::Destroy(slot->GetChild(i).gameObject());
  platform::GameObject* made = platform::Instantiate(buffVisualItemPrefabs[index], slot);
  BuffVisualItem* item = made != nullptr ? made->GetComponent<BuffVisualItem>() : nullptr;
  if (item == nullptr) {
    platform::Log::Error("the buff button of " + std::string(platform::EnumName(config.Type)) +
                         " has no BuffVisualItem (ui/PlayScreen.json BuffRow)");
    if (made != nullptr) platform::Destroy(*made);
    return nullptr;
  }
  item->Initialize(config, isFree);
  return item;
}

BuffVisualItem* BuffVisualItemContainer::ItemAt(int slot) const {
  if (slot < 0 || static_cast<size_t>(slot) >= buffItemSlots.size()) return nullptr;
  const platform::Transform* place = buffItemSlots[static_cast<size_t>(slot)].Get();
  if (place == nullptr) return nullptr;
  for (int i = 0; i < place->childCount(); ++i) {
    platform::GameObject& child = place->GetChild(i).gameObject();
    // A child marked destroyed can still be listed under the slot, so the search goes on to its
    // replacement.
    if (child.IsDestroyed()) continue;
    if (BuffVisualItem* item = child.GetComponent<BuffVisualItem>()) return item;
  }
  return nullptr;
}
