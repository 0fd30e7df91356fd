#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/data/EnumNames.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"

enum class AccessoriesType : int32_t { Bag = 0, Glasses = 1, Hat = 2, Gloves = 3, Boots = 4 };

inline constexpr platform::EnumEntry<AccessoriesType> AccessoriesTypeNames[] = {
    {AccessoriesType::Bag, "Bag"},       {AccessoriesType::Glasses, "Glasses"}, {AccessoriesType::Hat, "Hat"},
    {AccessoriesType::Gloves, "Gloves"}, {AccessoriesType::Boots, "Boots"},
};
constexpr std::span<const platform::EnumEntry<AccessoriesType>> EnumEntries(AccessoriesType) {
  return AccessoriesTypeNames;
}

struct CharacterAccessoriesConfig {
  AccessoriesType Type = AccessoriesType::Bag;
  std::string Icon;
  platform::Prefab ObjectPrefab;
  platform::Prefab ObjectPrefabExtra;

  static void Describe(platform::Fields<CharacterAccessoriesConfig>& f);
};

// What visitors wear. Materials are flat colours.
class CharacterAccessoriesConfigGroup {
 public:
  std::vector<CharacterAccessoriesConfig> bagItemConfigs;
  std::vector<CharacterAccessoriesConfig> glassesItemConfigs;
  std::vector<CharacterAccessoriesConfig> hatItemConfigs;
  std::vector<platform::Color> glovesMaterials;
  std::vector<platform::Color> bootsMaterials;

  // A bag, glasses or hat (each kind equally likely), then a uniform element
  // of that kind; none when that kind has no records.
  const CharacterAccessoriesConfig* GetRandomItem() const;
  // Boots or gloves colour at min(skinIndex, count - 1); none for other kinds.
  const platform::Color* GetMaterialByTypeAndIndex(AccessoriesType type, int skinIndex) const;

  static void Describe(platform::Fields<CharacterAccessoriesConfigGroup>& f);
};
