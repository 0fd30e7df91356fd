/*
 * Dresses a character in one item drawn at random from the hub's configuration. The item's kind
 * selects a placeholder, whose children are removed before the item's prefab is instantiated
 * there. A missing hub, item or placeholder ends the attempt before anything on the character has
 * changed.
 */
#include "agents/CharacterAccessoriesController.h"

#include <vector>

#include "core/GameplayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"

namespace Tamberlin {

void CharacterAccessoriesController::Describe(platform::Fields<CharacterAccessoriesController>& f) {
  f.Add("bagPlaceholder", &CharacterAccessoriesController::bagPlaceholder)
      .Add("glassesPlaceholder", &CharacterAccessoriesController::glassesPlaceholder)
      .Add("hatPlaceholder", &CharacterAccessoriesController::hatPlaceholder)
      .Add("glovesPlaceholderLeft", &CharacterAccessoriesController::glovesPlaceholderLeft)
      .Add("glovesPlaceholderRight", &CharacterAccessoriesController::glovesPlaceholderRight)
      .Add("bootsPlaceholderLeft", &CharacterAccessoriesController::bootsPlaceholderLeft)
      .Add("bootsPlaceholderRight", &CharacterAccessoriesController::bootsPlaceholderRight)
      .Add("addRandomAccessoriesAtStartup", &CharacterAccessoriesController::addRandomAccessoriesAtStartup);
}

void CharacterAccessoriesController::Awake() {
  // The result is dropped, so a character that gets nothing to wear still wakes normally.
  if (addRandomAccessoriesAtStartup) AddRandomAccessories();
}

bool CharacterAccessoriesController::AddRandomAccessories() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return false;
  const CharacterAccessoriesConfig* item = hub->Config().CharacterAccessories.GetRandomItem();
  if (item == nullptr) return false;
  platform::Transform* placeholder = nullptr;
  switch (item->Type) {
    case AccessoriesType::Hat:
      placeholder = hatPlaceholder.Get();
      break;
    case AccessoriesType::Glasses:
      placeholder = glassesPlaceholder.Get();
      break;
    case AccessoriesType::Bag:
      placeholder = bagPlaceholder.Get();
      break;
    // These kinds leave the placeholder null, so drawing one returns false below and the character
    // keeps what it had on.
    case AccessoriesType::Gloves:
    case AccessoriesType::Boots:
      break;
  }
  if (placeholder == nullptr) return false;
  // Collected first, so the index loop doesn't depend on whether Destroy shortens the child list
  // at once.
  std::vector<platform::GameObject*> old;
  for (int i = 0; i < placeholder->childCount(); ++i) old.push_back(&placeholder->GetChild(i).gameObject());
  for (platform::GameObject* child : old) platform::Destroy(*child);
  worn = item;
  // An item without a prefab still counts as worn: the old children are removed and the call
  // succeeds.
  if (!item->ObjectPrefab) return true;
  return platform::Instantiate(item->ObjectPrefab, placeholder) != nullptr;
}

}  // namespace Tamberlin
