// A scripted run of the sandbox caught in five pictures: the start, a stack
// carried, paying into a region, the ground opening, and after the unlock.
// The pictures land in the build folder as slice_strip_<n>.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameplayManager.h"
#include "items/ItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiOverlay.h"
#include "player/PlayerController.h"
#include "sites/Site.h"
#include "support/OffscreenGl.h"
#include "support/SandboxFixture.h"

namespace {

class SandboxStripTest : public testing_support::SandboxFixture {
 protected:
  // Draws the scene as it stands into a PNG; the game runs without a GPU
  // between pictures so the run stays quick.
  void Picture(int index, const std::string& moment) {
    const testing_support::SessionPicture picture = testing_support::TakeSessionPicture(
        *engine, std::string(QUENBY_BINARY_DIR) + "/slice_strip_" + std::to_string(index) + ".png");
    if (!picture.glAvailable) GTEST_SKIP() << "no GL here: " << picture.error;
    ASSERT_TRUE(picture.drawn) << picture.error;
    // Not one flat colour: the ground, the sites and the keeper are drawn.
    EXPECT_GT(testing_support::SamplesUnlikeTheCorner(picture.image), 50) << moment;
    EXPECT_TRUE(picture.saved) << picture.error;
  }
};

TEST_F(SandboxStripTest, FiveMomentsOfTheSlice) {
  ASSERT_TRUE(LaunchSandbox(400));
  Stand(0.5f);
  Picture(1, "start");

  // Buy the first grass slot and carry what grows.
  ASSERT_TRUE(WalkTo(PositionOf("GrassField/Open/Slots/Slot0/RegionPoint")));
  Stand(4.0f);
  ASSERT_TRUE(WalkTo(PositionOf("TipJar/Region")));
  Stand(1.5f);
  ASSERT_TRUE(WalkTo(PositionOf("GrassField/Open/Slots/Slot1/RegionPoint")));
  Stand(3.0f);
  ASSERT_TRUE(WalkTo(PositionOf("GrassField/Open/ContainerRegion")));
  Stand(4.0f);
  ItemContainer& hand = *PlayerController::Current()->HandContainer();
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return hand.Count() >= 2; }));
  ASSERT_TRUE(WalkTo(PositionOf("EastGround/UnlockRegion") + platform::Vector3(-1.6f, 0.0f, -1.6f)));
  Picture(2, "carrying a stack");

  Site& ground = *Find("EastGround")->GetComponent<Site>();
  ASSERT_TRUE(WalkTo(PositionOf("EastGround/UnlockRegion")));
  Stand(1.5f);
  Picture(3, "paying into the region");

  // Caught mid-way: the new ground grows in over 0.7 s once the price is paid.
  const platform::Ref<platform::GameObject> region(Find("EastGround/UnlockRegion"));
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return !region || region->IsDestroyQueued(); }));
  Stand(0.4f);
  Picture(4, "the ground opening");

  ASSERT_TRUE(StepUntil(60 * 8, [&] { return ground.IsRegistered(); }));
  ASSERT_TRUE(WalkTo(PositionOf("EastGround") + platform::Vector3(-2.0f, 0.0f, -4.5f)));
  Stand(3.0f);
  Picture(5, "after the unlock");
}

}  // namespace
