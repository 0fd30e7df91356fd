#include "data/AnimalConfigGroup.h"

#include <algorithm>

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
  std::stable_sort(items.begin(), items.end(),
                   [](const AnimalConfig* a, const AnimalConfig* b) { return a->OrderInSite < b->OrderInSite; });
  return items;
}
