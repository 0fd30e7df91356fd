#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/ItemType.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"

struct ItemConfig {
  ItemType Type = ItemType::Any;
  std::string Icon;               // shown beside a container's quantity label
  platform::Prefab ObjectPrefab;  // the template of items of this kind

  static void Describe(platform::Fields<ItemConfig>& f);
};

class ItemConfigGroup {
 public:
  std::vector<ItemConfig> itemConfigs;

  // Builds the lookup by type; a repeated type is a data error that leaves it unbuilt.
  bool Initialize(std::string& error);
  // The record of `type`. A missing type is a data error: logged, and none.
  const ItemConfig* GetItem(ItemType type) const;

  static void Describe(platform::Fields<ItemConfigGroup>& f);

 private:
  std::map<ItemType, size_t> itemConfigLookup;  // indices, so copies of the group stay valid
};
