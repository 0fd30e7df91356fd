/*
 * Picks accessories for visitors, either a random bag, glasses or hat record or a glove or boot
 * colour by index. Both lookups return pointers into the group's vectors, valid only while those
 * vectors are unchanged, and null when there is nothing to pick.
 */
#include "data/CharacterAccessoriesConfigGroup.h"

#include <algorithm>

#include "platform/core/Random.h"

const CharacterAccessoriesConfig* CharacterAccessoriesConfigGroup::GetRandomItem() const {
  // The upper bound is exclusive, so kind is 0, 1 or 2.
  const int kind = platform::Random::Range(0, 3);
  const std::vector<CharacterAccessoriesConfig>& list =
      kind == 0 ? bagItemConfigs : (kind == 1 ? glassesItemConfigs : hatItemConfigs);
  // An empty kind is not redrawn: with no hats configured, about a third of the calls return null
  // even if bags exist.
  if (list.empty()) return nullptr;
  return &list[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(list.size())))];
}

const platform::Color* CharacterAccessoriesConfigGroup::GetMaterialByTypeAndIndex(AccessoriesType type,
                                                                                  int skinIndex) const {
  const std::vector<platform::Color>* list = nullptr;
  if (type == AccessoriesType::Boots) list = &bootsMaterials;
  if (type == AccessoriesType::Gloves) list = &glovesMaterials;
  // The empty check must come before the clamp, whose upper bound would be -1, below its lower
  // bound, which std::clamp does not allow.
  if (list == nullptr || list->empty()) return nullptr;
  // With 3 colours, index 5 gives 2 and index -1 gives 0.
  const int index = std::clamp(skinIndex, 0, static_cast<int>(list->size()) - 1);
  return &(*list)[static_cast<size_t>(index)];
}

void CharacterAccessoriesConfig::Describe(platform::Fields<CharacterAccessoriesConfig>& f) {
  f.Add("Type", &CharacterAccessoriesConfig::Type)
      .Add("Icon", &CharacterAccessoriesConfig::Icon)
      .Add("ObjectPrefab", &CharacterAccessoriesConfig::ObjectPrefab)
      .Add("ObjectPrefabExtra", &CharacterAccessoriesConfig::ObjectPrefabExtra);
}

void CharacterAccessoriesConfigGroup::Describe(platform::Fields<CharacterAccessoriesConfigGroup>& f) {
  f.Add("bagItemConfigs", &CharacterAccessoriesConfigGroup::bagItemConfigs)
      .Add("glassesItemConfigs", &CharacterAccessoriesConfigGroup::glassesItemConfigs)
      .Add("hatItemConfigs", &CharacterAccessoriesConfigGroup::hatItemConfigs)
      .Add("glovesMaterials", &CharacterAccessoriesConfigGroup::glovesMaterials)
      .Add("bootsMaterials", &CharacterAccessoriesConfigGroup::bootsMaterials);
}
