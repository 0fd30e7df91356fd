/*
 * Indexes the item records by type and looks them up. Initialize must succeed before GetItem can
 * find anything, and again after itemConfigs changes, because the lookup holds positions in that
 * list.
 */
#include "data/ItemConfigGroup.h"

#include "util/VLDebug.h"

bool ItemConfigGroup::Initialize(std::string& error) {
  itemConfigLookup.clear();
  // Built apart from the member, so a repeat found halfway leaves the lookup empty rather than
  // partly filled.
  std::map<ItemType, size_t> lookup;
  for (size_t i = 0; i < itemConfigs.size(); ++i) {
    if (!lookup.emplace(itemConfigs[i].Type, i).second) {
      error = "itemConfigs[" + std::to_string(i) + "] repeats the item type " +
              std::string(platform::EnumName(itemConfigs[i].Type));
      return false;
    }
  }
  itemConfigLookup = std::move(lookup);
  return true;
}

// The pointer refers into itemConfigs, so it is valid only until that list is changed or
// destroyed.
const ItemConfig* ItemConfigGroup::GetItem(ItemType type) const {
  auto it = itemConfigLookup.find(type);
  if (it != itemConfigLookup.end()) return &itemConfigs[it->second];
  VLDebug::LogError("no item configuration for " + std::string(platform::EnumName(type)));
  return nullptr;
}

void ItemConfig::Describe(platform::Fields<ItemConfig>& f) {
  f.Add("Type", &ItemConfig::Type).Add("Icon", &ItemConfig::Icon).Add("ObjectPrefab", &ItemConfig::ObjectPrefab);
}

void ItemConfigGroup::Describe(platform::Fields<ItemConfigGroup>& f) {
  f.Add("itemConfigs", &ItemConfigGroup::itemConfigs);
}
