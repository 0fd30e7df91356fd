// The coast late in the game drawn offscreen through the real renderer: the
// promenade at its north end, and the pens full with staff at work. The
// pictures land in the build folder as coast_<name>.png.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/GameplayManager.h"
#include "data/AgentTypes.h"
#include "data/ItemType.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "support/OffscreenGl.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using platform::Vector3;

class CoastPicturesTest : public testing_support::ZoneFixture {
 protected:
  void Picture(const std::string& name) {
    testing_support::SessionPicture picture =
        testing_support::TakeSessionPicture(*engine, std::string(QUENBY_BINARY_DIR) + "/coast_" + name + ".png");
    if (!picture.glAvailable) GTEST_SKIP() << "no GL here: " << picture.error;
    ASSERT_TRUE(picture.drawn) << picture.error;
    EXPECT_TRUE(picture.saved) << picture.error;
    last = std::move(picture.image);
  }
  // The share of sampled pixels close to `colour`.
  float Share(const platform::Color& colour, float tolerance) const {
    int near = 0;
    int all = 0;
    for (int y = 0; y < last.height; y += 4) {
      for (int x = 0; x < last.width; x += 4) {
        const platform::Color c = last.At(x, y);
        near += std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) < tolerance ? 1 : 0;
        ++all;
      }
    }
    return all > 0 ? float(near) / float(all) : 0.0f;
  }
  platform::Image last;
};

TEST_F(CoastPicturesTest, ThePromenadeAndTheFullPens) {
  testing_support::SaveBuilder save;
  save.InZone(2).Money(5000).ProgressLevel(60).TutorialFinished();
  for (int zone = 0; zone <= 2; ++zone) save.UnlockZone(zone);
  for (int pen = 3100; pen <= 3104; ++pen) save.Enclosure(pen, 2);
  save.FishingSite(3800).Field(ItemType::SeaWeed, 3200, 3).TransformationSite(3400).Ground(3701);
  save.StaffRoom(StaffType::Feed, 3600, 2)
      .StaffRoom(StaffType::CleanPoo, 3601, 2)
      .StaffRoom(StaffType::Security, 3602, 1)
      .StaffRoom(StaffType::Cashier, 3603, 1)
      .StaffRoom(StaffType::Fisher, 3604, 2);
  ASSERT_TRUE(LaunchZone(save));

  ASSERT_TRUE(WalkTo(Vector3(-1.0f, 0.0f, 29.5f), 20.0f));
  Stand(1.5f);
  Picture("promenade");
  // The lighthouse's red bands and the deck's planks are in the frame.
  EXPECT_GT(Share(platform::Hex(0xd9463b), 0.15f), 0.001f) << "the lighthouse";
  EXPECT_GT(Share(platform::Hex(0xb98f5a), 0.12f), 0.005f) << "the deck";

  // A while later, among the pens: visitors at the rails, staff at work.
  ASSERT_TRUE(WalkTo(Vector3(0.0f, 0.0f, -4.0f), 20.0f));
  Stand(90.0f);
  Picture("late");
}

}  // namespace
