/*
 * Looks animal records up by type with linear scans over the configured array, and describes the
 * records' fields. Both lookups return pointers into animalConfigs, so they dangle once that
 * vector is reallocated or destroyed.
 */
#include "data/AnimalConfigGroup.h"

#include <algorithm>

// Takes array order and ignores OrderInSite, so the result can differ from the first element of
// GetItems.
const AnimalConfig* AnimalConfigGroup::GetItem(AnimalType type) const {
  for (const AnimalConfig& c : animalConfigs) {
    if (c.Type == type) return &c;
  }
  return nullptr;
}

std::vector<const AnimalConfig*> AnimalConfigGroup::GetItems(AnimalType type) const {
  std::vector<const AnimalConfig*> items;
  for (const AnimalConfig& c : animalConfigs) {
    if (c.Type == type) items.push_back(&c);
  }
  // Stability keeps ties in array order: records A, B and C with orders 2, 1 and 1 come out as B,
  // C, A.
  std::stable_sort(items.begin(), items.end(),
                   [](const AnimalConfig* a, const AnimalConfig* b) { return a->OrderInSite < b->OrderInSite; });
  return items;
}

void AnimalConfig::Describe(platform::Fields<AnimalConfig>& f) {
  f.Add("Name", &AnimalConfig::Name)
      .Add("OrderInSite", &AnimalConfig::OrderInSite)
      .Add("Type", &AnimalConfig::Type)
      .Add("FoodType", &AnimalConfig::FoodType)
      .Add("Icon", &AnimalConfig::Icon)
      .Add("ObjectPrefab", &AnimalConfig::ObjectPrefab)
      .Add("AnimalAsItemPrefab", &AnimalConfig::AnimalAsItemPrefab)
      .Add("WanderIdleDurationMinMax", &AnimalConfig::WanderIdleDurationMinMax)
      .Add("IdleVariantDurationMinMax", &AnimalConfig::IdleVariantDurationMinMax)
      .Add("StaminaDuration", &AnimalConfig::StaminaDuration)
      .Add("PooReleaseDurationMinMax", &AnimalConfig::PooReleaseDurationMinMax)
      .Add("EatDuration", &AnimalConfig::EatDuration);
}

void AnimalConfigGroup::Describe(platform::Fields<AnimalConfigGroup>& f) {
  f.Add("animalConfigs", &AnimalConfigGroup::animalConfigs);
}
