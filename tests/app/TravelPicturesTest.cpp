// The gate, the zone list and the zone map drawn offscreen through the real
// renderer; the pictures land in the build folder as travel_<name>.png.
#include <gtest/gtest.h>

#include <string>

#include "core/GameplayManager.h"
#include "data/AgentTypes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "progression/GuideManager.h"
#include "support/OffscreenGl.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"
#include "ui/PopupMap.h"
#include "ui/PopupSelectZone.h"

namespace {

// Each test launches a built save, waits for the guide's camera glides to bring the gate into
// view, and takes a picture. Picture keeps the newest image in `last` and Share measures a colour
// in it, so Share speaks of whichever picture was taken last.
class TravelPicturesTest : public testing_support::ZoneFixture {
 protected:
  void Picture(const std::string& name) {
    testing_support::SessionPicture picture =
        testing_support::TakeSessionPicture(*engine, std::string(QUENBY_BINARY_DIR) + "/travel_" + name + ".png");
    if (!picture.glAvailable) GTEST_SKIP() << "no GL here: " << picture.error;
    ASSERT_TRUE(picture.drawn) << picture.error;
    EXPECT_TRUE(picture.saved) << picture.error;
    last = std::move(picture.image);
  }
  // The share of sampled pixels close to `colour`.
  float Share(const platform::Color& colour, float tolerance = 0.08f) const {
    int near = 0;
    int all = 0;
    for (int y = 0; y < last.height; y += 8) {
      for (int x = 0; x < last.width; x += 8) {
        const platform::Color c = last.At(x, y);
        near += std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) < tolerance ? 1 : 0;
        ++all;
      }
    }
    // An image with no pixels gives 0 instead of a division by zero.
    return all > 0 ? float(near) / float(all) : 0.0f;
  }
  platform::Image last;
};

TEST_F(TravelPicturesTest, TheGateWithItsCarTheMapAndTheZoneList) {
  testing_support::SaveBuilder save;
  save.InZone(0).Money(9000).ProgressLevel(20).TutorialFinished().Enclosure(1100, 2).Enclosure(1101, 1);
  save.StaffRoom(StaffType::Feed, 1600, 1);
  ASSERT_TRUE(LaunchZone(save));
  GuideManager* guide = GuideManager::Instance();
  ASSERT_NE(guide, nullptr);
  // The glides of the sites this level reveals, then the gate's.
  ASSERT_TRUE(StepUntil(60 * 60, [&] { return guide->QueuedFocusCount() == 0; }));
  // An empty queue does not mean the camera is at rest: the last focus can still be running, which
  // is why its end is awaited separately after the picture.
  Advance(2.6f);
  Picture("gate");
  // The car's blue body fills part of the frame around the gate.
  EXPECT_GT(Share(platform::Hex(0x2f9fd6), 0.12f), 0.002f) << "the car is in the picture";
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return !guide->HasActiveFocusSession(); }));
  Advance(1.5f);

  ASSERT_NE(PopupMap::Show(), nullptr);
  Advance(0.5f);
  Picture("map");
  const float markers = Share(platform::Hex(0xffffff), 0.05f);
  EXPECT_GT(markers, 0.002f) << "white rims of the markers";
  PopupMap::Instance()->Close();
  Advance(0.5f);

  // Buying the meadow first puts a bought zone in the list's picture; 9000 covers its price of
  // 8000.
  ASSERT_TRUE(WalkTo(PositionOf("ZoneExit/UnlockRegion"), 30.0f, 0.3f));
  Stand(2.5f);
  ASSERT_TRUE(Hub()->Data().IsZoneUnlocked(1));
  ASSERT_NE(PopupSelectZone::Show(), nullptr);
  Advance(0.6f);
  Picture("zone_list");
}

TEST_F(TravelPicturesTest, TheMeadowGateSellsTheCoastAndLeadsBack) {
  testing_support::SaveBuilder save;
  // The second InZone makes the meadow the zone that is launched, with its gate at the level where
  // the coast goes on sale.
  save.InZone(0).UnlockZone(1).InZone(1).Money(120000).ProgressLevel(40).TutorialFinished();
  ASSERT_TRUE(LaunchZone(save));
  GuideManager* guide = GuideManager::Instance();
  ASSERT_NE(guide, nullptr);
  ASSERT_TRUE(StepUntil(60 * 90, [&] { return guide->QueuedFocusCount() == 0; }));
  Advance(2.6f);
  Picture("meadow_gate");
  EXPECT_GT(Share(platform::Hex(0x2f9fd6), 0.12f), 0.002f) << "the car is in the picture";
}

}  // namespace
