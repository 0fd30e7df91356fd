// The food chains caught in pictures through the real session: the keeper
// fishing on the coast with a fish in the air over its splash, the sushi bar
// pushing out a nigiri, the grass machine working in the meadow and the
// kitchen smoking in the savanna. They land in the build folder as
// food_chain_<name>.png.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/GameplayManager.h"
#include "items/Item.h"
#include "items/ItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiOverlay.h"
#include "sites/FishingSite.h"
#include "sites/TransformationSite.h"
#include "support/ItemScene.h"
#include "support/OffscreenGl.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using platform::Vector3;

class FoodChainPicturesTest : public testing_support::ZoneFixture {
 protected:
  void Picture(const std::string& name) {
    const testing_support::SessionPicture picture = testing_support::TakeSessionPicture(
        *engine, std::string(QUENBY_BINARY_DIR) + "/food_chain_" + name + ".png");
    if (!picture.glAvailable) GTEST_SKIP() << "no GL here: " << picture.error;
    ASSERT_TRUE(picture.drawn) << picture.error;
    EXPECT_GT(testing_support::SamplesUnlikeTheCorner(picture.image), 50) << name;
    EXPECT_TRUE(picture.saved) << picture.error;
  }

  template <class T>
  T& SiteAt(std::string_view path) const {
    return *Find(path)->GetComponent<T>();
  }
  void Feed(TransformationSite& machine, size_t input, ItemType kind, int count) {
    for (int i = 0; i < count; ++i) {
      ASSERT_TRUE(machine.inputItemContainers[input]->AddItem(&testing_support::MakeKind(kind), ItemMoveOption::Snap));
    }
  }
};

TEST_F(FoodChainPicturesTest, TheCoastWithTheKeeperFishingAndTheSushiBarPushingANigiri) {
  testing_support::SaveBuilder save;
  save.InZone(2)
      .Money(100)
      .ProgressLevel(50)
      .TutorialFinished()
      .FishingSite(3800)
      .Field(ItemType::SeaWeed, 3200, 2)
      .TransformationSite(3400);
  ASSERT_TRUE(LaunchZone(save));
  auto& pier = SiteAt<FishingSite>("FishingPier");
  const Vector3 region = PositionOf("FishingPier/Open/FishingRegion");
  ASSERT_TRUE(WalkTo(Vector3(region.x, 0.0f, -24.0f)));
  ASSERT_TRUE(WalkTo(region));
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return pier.CurrentFisher() != nullptr; }));
  const int before = pier.CatchCount();
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return pier.CatchCount() > before; }));
  // Rising out of its splash: after the 0.15 s wait, a fifth of the flight.
  Stand(FishingSite::CatchFlightDelay + 0.2f * pier.fishCatchDuration);
  Picture("coast_fishing");

  auto& bar = SiteAt<TransformationSite>("SushiBar");
  ASSERT_TRUE(WalkTo(PlayerTransform().position() + Vector3(0.0f, 0.0f, 1.0f), 3.0f, 0.5f));
  ASSERT_TRUE(WalkTo(Vector3(region.x, 0.0f, -24.0f)));
  ASSERT_TRUE(WalkTo(Vector3(1.0f, 0.0f, -10.5f), 20.0f));
  Feed(bar, 0, ItemType::Fish, 2);
  Feed(bar, 1, ItemType::SeaWeed, 2);
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return bar.ProductCount() > 0; }));
  // The output pipe pushes, and the nigiri hops out of it onto the tray.
  Stand(0.4f);
  Picture("sushi_bar");
}

TEST_F(FoodChainPicturesTest, TheMeadowWithTheGrassMachineWorking) {
  testing_support::SaveBuilder meadow;
  meadow.InZone(1)
      .Money(100)
      .ProgressLevel(30)
      .TutorialFinished()
      .Field(ItemType::Grass, 2200, 2)
      .TransformationSite(2400);
  ASSERT_TRUE(LaunchZone(meadow));
  auto& machine = SiteAt<TransformationSite>("GrassMachine");
  ASSERT_TRUE(WalkTo(Vector3(1.0f, 0.0f, -10.0f), 20.0f));
  Feed(machine, 0, ItemType::Grass, 3);
  ASSERT_TRUE(StepUntil(60 * 20, [&] { return machine.ProductCount() > 0; }));
  // The second squeeze half way down the pipe, with a tuft on the tray.
  Stand(0.6f + 0.4f + 0.5f * machine.TransformationDuration());
  Picture("meadow_grass_machine");
}

TEST_F(FoodChainPicturesTest, TheSavannaKitchenSmoking) {
  testing_support::SaveBuilder savanna;
  savanna.InZone(0)
      .Money(100)
      .ProgressLevel(15)
      .TutorialFinished()
      .ProductionSite(ItemType::ChickenMeat, 1200)
      .TransformationSite(1400)
      .TransformationSite(1401);
  ASSERT_TRUE(LaunchZone(savanna));
  auto& kitchen = SiteAt<TransformationSite>("ChickenKitchen");
  ASSERT_TRUE(WalkTo(Vector3(1.0f, 0.0f, -10.0f), 20.0f));
  Feed(kitchen, 0, ItemType::ChickenMeat, 3);
  ASSERT_TRUE(StepUntil(60 * 20, [&] { return kitchen.ProductCount() > 0; }));
  Stand(0.6f + 0.4f + 0.6f * kitchen.TransformationDuration());
  Picture("savanna_kitchen");
}

}  // namespace
