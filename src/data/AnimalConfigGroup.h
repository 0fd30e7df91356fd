#pragma once

#include <string>
#include <vector>

#include "data/AgentTypes.h"
#include "data/ItemType.h"
#include "platform/core/Math.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"

struct AnimalConfig {
  std::string Name;  // also the key of the animal's sound
  int OrderInSite = 0;
  AnimalType Type = AnimalType::Pink;
  ItemType FoodType = ItemType::Any;
  std::string Icon;
  platform::Prefab ObjectPrefab;
  platform::Prefab AnimalAsItemPrefab;  // the animal carried off by a thief
  platform::Vector2 WanderIdleDurationMinMax{3.0f, 4.0f};
  platform::Vector2 IdleVariantDurationMinMax{3.0f, 4.0f};
  float StaminaDuration = 10.0f;  // seconds a fed animal stays satisfied
  platform::Vector2 PooReleaseDurationMinMax{3.0f, 4.0f};
  float EatDuration = 4.0f;

  static void Describe(platform::Fields<AnimalConfig>& f);
};

class AnimalConfigGroup {
 public:
  std::vector<AnimalConfig> animalConfigs;

  // The first record of `type`, or none.
  const AnimalConfig* GetItem(AnimalType type) const;
  // Every record of `type` by OrderInSite; equal orders keep their array order.
  std::vector<const AnimalConfig*> GetItems(AnimalType type) const;

  static void Describe(platform::Fields<AnimalConfigGroup>& f);
};
