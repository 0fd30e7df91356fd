/*
 * Loads the real gameplay configuration and instantiates the template object of each listed item
 * kind to check that data and code agree. The fixture registers the component types before
 * loading, and the tests then walk the same list of kinds: one compares the item class with the
 * kind, one checks the pick-up setup, and one compares colours. The kind's name is attached to the
 * checks, so a failure points at the record to correct.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/GameplayConfig.h"
#include "items/AnimalAsItem.h"
#include "items/ItemComponents.h"
#include "items/MoneyItem.h"
#include "items/PickupableItem.h"
#include "platform/data/Prefab.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderComponents.h"
#include "support/HeadlessEngine.h"

using platform::GameObject;

namespace {

// The shipped item records and the template object of every kind.
class ItemPrefabsTest : public testing_support::HeadlessEngine {
 protected:
  // Registration comes before anything is instantiated, because prefabs name their components by
  // type and the registry resolves those names. If loading fails, the fatal assertion makes
  // GoogleTest skip the test body, so the tests can use config without checking it for null.
  void SetUp() override {
    auto& registry = platform::ComponentRegistry::Instance();
    platform::RegisterRenderComponents(registry);
    platform::RegisterPhysicsComponents(registry);
    RegisterItemComponents(registry);
    std::string error;
    config = GameplayConfig::Load(error);
    ASSERT_NE(config, nullptr) << error;
  }
  std::shared_ptr<GameplayConfig> config;
};

// Written out by hand: a kind added to ItemType is covered by these tests only once it is added
// here too.
const ItemType Kinds[] = {ItemType::Money,         ItemType::Poo,         ItemType::Grass,        ItemType::GrassTuft,
                          ItemType::RedMeat,       ItemType::ChickenMeat, ItemType::AnimalAsItem, ItemType::CookedMeat,
                          ItemType::CookedChicken, ItemType::SeaWeed,     ItemType::Fish,         ItemType::Sushi};

// States the expected answer independently of the prefab data. Near relatives differ: Grass is
// pickable but GrassTuft is not, and ChickenMeat is but RedMeat is not.
bool IsPickable(ItemType kind) {
  return kind == ItemType::Poo || kind == ItemType::Grass || kind == ItemType::SeaWeed || kind == ItemType::ChickenMeat;
}

TEST_F(ItemPrefabsTest, EveryKindHasATemplateOfItsOwnKindAndAnIcon) {
  for (ItemType kind : Kinds) {
    const std::string name(platform::EnumName(kind));
    const ItemConfig* record = config->Item.GetItem(kind);
    ASSERT_NE(record, nullptr) << name;
    EXPECT_FALSE(record->Icon.empty()) << name;
    GameObject* object = platform::Instantiate(record->ObjectPrefab);
    ASSERT_NE(object, nullptr) << name;
    const Item* item = object->GetComponent<Item>();
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->Type(), kind) << name;
    // Comparing two booleans checks both directions. Money must be a MoneyItem, and another kind
    // must not be: for Grass, false equals false and passes, while a Grass template carrying a
    // MoneyItem would fail. The next line does the same for AnimalAsItem.
    EXPECT_EQ(kind == ItemType::Money, dynamic_cast<const MoneyItem*>(item) != nullptr) << name;
    EXPECT_EQ(kind == ItemType::AnimalAsItem, dynamic_cast<const AnimalAsItem*>(item) != nullptr) << name;
  }
}

TEST_F(ItemPrefabsTest, LooseKindsLieReadyToBePickedUp) {
  for (ItemType kind : Kinds) {
    const std::string name(platform::EnumName(kind));
    GameObject* object = platform::Instantiate(config->Item.GetItem(kind)->ObjectPrefab);
    ASSERT_NE(object, nullptr) << name;
    auto* pickable = object->GetComponent<PickupableItem>();
    // Also two-way, so a template that lacks the component passes only if its kind is not
    // pickable. The skip below therefore cannot hide a missing component.
    ASSERT_EQ(pickable != nullptr, IsPickable(kind)) << name;
    if (pickable == nullptr) continue;
    EXPECT_TRUE(object->CompareTag("PickupableItem")) << name;
    platform::Collider* region = pickable->InteractRegion();
    ASSERT_NE(region, nullptr) << name;
    EXPECT_TRUE(region->isTrigger()) << name;
    EXPECT_FALSE(region->enabled()) << name << ": not pickable until its maker says so";
    // Shows that the template's component is wired to the collider checked above: switching the
    // item must switch that same region.
    pickable->SetPickupableState(true);
    EXPECT_TRUE(region->enabled()) << name;
  }
}

// Told apart at a glance: every kind has drawn parts, and no two kinds share
// the same set of colours.
TEST_F(ItemPrefabsTest, EachKindLooksDifferent) {
  // One entry per kind: its sorted list of distinct colours. Colours are compared exactly, so even
  // a tiny difference makes two kinds count as different.
  std::set<std::vector<std::tuple<float, float, float>>> looks;
  for (ItemType kind : Kinds) {
    const std::string name(platform::EnumName(kind));
    GameObject* object = platform::Instantiate(config->Item.GetItem(kind)->ObjectPrefab);
    ASSERT_NE(object, nullptr) << name;
    std::vector<platform::MeshRenderer*> parts;
    object->GetComponentsInChildren(parts);
    ASSERT_GE(parts.size(), 2u) << name;
    // A set drops repeats and fixes the order, so parts coloured red, green, red give the same
    // look as green, red. Neither the number nor the order of the parts can make two kinds differ.
    std::set<std::tuple<float, float, float>> colours;
    for (const platform::MeshRenderer* part : parts) {
      EXPECT_NE(part->mesh(), nullptr) << name << "/" << part->gameObject().Name();
      colours.insert({part->color().r, part->color().g, part->color().b});
    }
    // insert reports false in second when an equal colour list is already there, which means an
    // earlier kind has the same look.
    EXPECT_TRUE(looks.insert({colours.begin(), colours.end()}).second) << name << " looks like another kind";
  }
}

}  // namespace
