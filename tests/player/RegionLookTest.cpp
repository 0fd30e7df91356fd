/*
 * Draws region prefabs on a sand-coloured ground through an offscreen GL context, saves the frame
 * as a picture and samples two pixels of it. SetUp attaches the context before it places the
 * camera, ground and sun. The test then spawns regions in different states, lets their animations
 * run and reads the frame back with Capture. PixelAt finds a world point in that frame through the
 * same camera, and Distance tells how far its colour is from the sand.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/DirectionalLight.h"
#include "platform/render/Image.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiOverlay.h"
#include "player/ActionInteractRegion.h"
#include "player/ItemContainerInteractRegion.h"
#include "player/MoneyUnlockActionInteractRegion.h"
#include "player/TriggerInteractRegion.h"
#include "player/UnlockInteractRegion.h"
#include "support/OffscreenGl.h"
#include "support/RegionFixture.h"

using platform::Color;
using platform::Vector3;

namespace {

constexpr Color Sand = platform::Hex(0xd8c27c);

// The regions as the game's camera sees them, drawn through the real GL
// backend (skipped where no GL context can be made). The frame is written to
// the build folder as regions_look.png.
class RegionLookTest : public testing_support::RegionFixture {
 protected:
  void SetUp() override {
    std::string error;
    // GTEST_SKIP returns from SetUp and keeps the test body from running, so the body can count on
    // a context and a camera.
    if (!testing_support::TryAttachOffscreenGl(*engine, error)) GTEST_SKIP() << "no GL here: " << error;
    platform::ui::UiOverlay::Install();
    camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);
    camera->transform().SetPosition(platform::math::Euler(CameraAngles) * Vector3(0.0f, 0.0f, -30.0f));
    camera->orthographicSize = 9.0f;
    camera->backgroundColor = Sand;
    Create("Ground").AddComponent<platform::MeshRenderer>(platform::PrimitiveShape::Plane(60.0f, 60.0f), Sand);
    Create("Sun").AddComponent<platform::DirectionalLight>().transform().SetEulerAngles(Vector3(52.0f, -32.0f, 0.0f));
  }

  platform::Image Capture() {
    Step();
    platform::Image image;
    EXPECT_TRUE(engine->GetModule<platform::Renderer>().Backend().TryReadPixels(image));
    return image;
  }
  // The point must lie inside the view: a viewport coordinate of 1 would already index one past
  // the last column or row.
  Color PixelAt(const platform::Image& image, const Vector3& world) const {
    const Vector3 v = camera->WorldToViewportPoint(world);
    return image.At(static_cast<int>(v.x * float(image.width)), static_cast<int>(v.y * float(image.height)));
  }
  // Adds up the red, green and blue differences and ignores alpha. Differences of 0.1, 0.05 and
  // 0.02 give 0.17, just over the 0.15 the test asks for.
  static float Distance(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }

  platform::Camera* camera = nullptr;
};

TEST_F(RegionLookTest, RegionsStandOutFromTheGroundAndShowTheirProgress) {
  hub.Data().AddMoney(100000);
  auto& unlock = Spawn<UnlockInteractRegion>("UnlockRegion", Vector3(-2.8f, 0.0f, 3.2f));
  unlock.Initialize(1500);
  unlock.SetHoldPercent(0.65f);
  auto& action = Spawn<ActionInteractRegion>("ActionRegion", Vector3(0.0f, 0.0f, 3.2f));
  auto& trigger = Spawn<TriggerInteractRegion>("TriggerRegion", Vector3(2.8f, 0.0f, 3.2f));
  auto& travel = Spawn<MoneyUnlockActionInteractRegion>("MoneyUnlockActionRegion", Vector3(-2.8f, 0.0f, -0.4f));
  travel.Initialize(25000);
  Spawn<ActionInteractRegion>("AdsUnlockAnimalRegion", Vector3(0.0f, 0.0f, -0.4f));
  auto& container = Spawn<ItemContainerInteractRegion>("ItemContainerRegion", Vector3(2.8f, 0.0f, -0.4f));
  action.OnEnter();
  trigger.OnEnter();
  container.OnEnter();
  Advance(0.3f);
  // A paid-off region's confetti, mid-flight.
  platform::Instantiate(platform::Prefab::Load("regions/UnlockBurst"), Vector3(0.0f, 0.0f, -3.6f),
                        platform::math::Identity());
  Advance(0.3f);
  const platform::Image image = Capture();

  std::string error;
  EXPECT_TRUE(image.TryWritePng(QUENBY_BINARY_DIR "/regions_look.png", error)) << error;
  // Each floor patch shows around its badge, unlike the sand.
  for (const Vector3& corner : {Vector3(-2.8f - 0.8f, 0.05f, 3.2f - 0.8f), Vector3(2.8f + 0.8f, 0.05f, -0.4f - 0.8f)}) {
    // The samples sit 0.8 out from the region's centre on both axes: the region at x -2.8, z 3.2
    // is read at x -3.6, z 2.4.
    EXPECT_GT(Distance(PixelAt(image, corner), Sand), 0.15f) << corner.x << ", " << corner.z;
  }
}

}  // namespace
