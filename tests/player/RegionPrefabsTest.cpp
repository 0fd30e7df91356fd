/*
 * Spawns the region prefabs by name and checks what other code relies on in them: the tag and
 * trigger collider on the root, the kind of region component, and the child objects that show
 * price, icon and floor. The tests tie prefab data to C++ types, so renaming a child or swapping a
 * component in a prefab shows up here.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "player/ActionInteractRegion.h"
#include "player/AnimalUnlockRegion.h"
#include "player/ItemContainerInteractRegion.h"
#include "player/MoneyUnlockActionInteractRegion.h"
#include "player/TriggerInteractRegion.h"
#include "player/UnlockInteractRegion.h"
#include "support/RegionFixture.h"

namespace {

class RegionPrefabsTest : public testing_support::RegionFixture {};

// The player finds regions by the tag of a trigger collider on their root.
TEST_F(RegionPrefabsTest, EveryRegionIsATaggedTriggerWithItsRegionComponent) {
  const std::string names[] = {
      "UnlockRegion",         "ActionRegion", "TriggerRegion", "ItemContainerRegion", "MoneyUnlockActionRegion",
      "AdsUnlockAnimalRegion"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Asking for the base type lets one loop cover prefabs whose components are different kinds of
    // region.
    InteractRegion& region = Spawn<InteractRegion>(name);
    EXPECT_TRUE(region.gameObject().CompareTag("InteractRegion"));
    auto* collider = region.GetComponent<platform::Collider>();
    // A fatal failure ends the whole test, so the names after this one are then not tried.
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger());
    region.Destroy();
    Step();
  }
}

TEST_F(RegionPrefabsTest, EachPrefabCarriesTheRightKind) {
  EXPECT_NE(Spawn<UnlockInteractRegion>("UnlockRegion").transform().Find("Canvas/Content/Price"), nullptr);
  Spawn<ActionInteractRegion>("ActionRegion");
  Spawn<TriggerInteractRegion>("TriggerRegion");
  Spawn<ItemContainerInteractRegion>("ItemContainerRegion");
  Spawn<MoneyUnlockActionInteractRegion>("MoneyUnlockActionRegion");
  Spawn<ActionInteractRegion>("AdsUnlockAnimalRegion");
}

TEST_F(RegionPrefabsTest, TheAdvertAnimalRegionShowsTheAnimalItIsGiven) {
  auto& action = Spawn<ActionInteractRegion>("AdsUnlockAnimalRegion");
  auto* animal = action.GetComponent<AnimalUnlockRegion>();
  ASSERT_NE(animal, nullptr);
  auto* icon = action.transform().Find("Canvas/Content/Icon")->gameObject().GetComponent<platform::ui::Image>();
  ASSERT_NE(icon, nullptr);
  auto sprite = std::make_shared<const platform::ui::Sprite>(platform::ui::Sprite{"lion", {}, {}, {}});
  animal->SetAnimalIcon(sprite);
  // Shared pointers compare by address, so the icon must hold the very sprite that was passed in,
  // not an equal copy.
  EXPECT_EQ(icon->sprite(), sprite);
}

TEST_F(RegionPrefabsTest, TheContainerRegionGrowsItsFloorWhileOccupied) {
  auto& region = Spawn<ItemContainerInteractRegion>("ItemContainerRegion");
  EXPECT_EQ(region.ItemContainer(), nullptr) << "the owning site sets it";
  platform::Transform* floor = region.transform().Find("Floor");
  ASSERT_NE(floor, nullptr);
  region.OnEnter();
  Advance(0.3f);
  // The comparison allows only rounding error, so the growth has to be finished, not merely under
  // way, within 0.3 s. The same holds for the way back to 1.
  EXPECT_FLOAT_EQ(floor->localScale().x, 1.2f);
  region.OnExit();
  Advance(0.3f);
  EXPECT_FLOAT_EQ(floor->localScale().x, 1.0f);
}

}  // namespace
