// The zone list's numbers and the map camera's arithmetic.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "progression/map/MapCameraController.h"
#include "support/HeadlessEngine.h"
#include "ui/PopupMap.h"
#include "ui/ZoneNavigationItem.h"

namespace {

TEST(ZoneListTest, TheProgressLabelShowsThePercentageRoundedUpWithOneDecimal) {
  struct Case {
    float progress;
    const char* label;
  };
  // The percentage is rounded up to a whole number and then printed with one decimal, so the
  // decimal is 0 in each case: 0.5731 gives 57.31 and then 58.0. As a float 0.4 lies slightly
  // above 0.4, and 0.3 above 0.3; their labels must still read 40.0 and 30.0, not one percent
  // more.
  const Case cases[] = {
      {0.5731f, "58.0% unlocked"}, {0.0f, "0.0% unlocked"},   {0.001f, "1.0% unlocked"},
      {0.4f, "40.0% unlocked"},    {0.3f, "30.0% unlocked"},  {2.0f / 3.0f, "67.0% unlocked"},
      {1.0f, "100.0% unlocked"},   {0.999f, "100.0% unlocked"},
  };
  for (const Case& c : cases) EXPECT_EQ(ZoneNavigationItem::ProgressLabel(c.progress), c.label) << c.progress;
}

TEST(ZoneListTest, TheExtraClaimIsHalfAsMuchAgainWithHalvesGoingToTheEvenNeighbour) {
  struct Case {
    int income, paid;
  };
  // Half values go to the even neighbour: 331 * 1.5 = 496.5 gives 496, while 333 * 1.5 = 499.5
  // gives 500. Plain rounding up would turn 4.5 into 5 instead of 4.
  const Case cases[] = {{331, 496}, {333, 500}, {1, 2}, {3, 4}, {5, 8}, {7, 10}, {100, 150}, {1152, 1728}, {0, 0}};
  for (const Case& c : cases) EXPECT_EQ(ZoneNavigationItem::ExtraIncome(c.income), c.paid) << c.income;
}

TEST(ZoneListTest, TheMapContentIsTheCameraBoundsAtTheMapsScale) {
  // 14 m of half height on a 960-unit screen: about 34 units a metre.
  const platform::Vector2 extent = PopupMap::ContentExtent({6.0f, 32.0f}, 14.0f, 960.0f);
  EXPECT_NEAR(extent.x, 6.0f * 960.0f / 28.0f, 0.01f);
  EXPECT_NEAR(extent.y, 32.0f * 960.0f / 28.0f, 0.01f);
  EXPECT_NEAR(extent.x / extent.y, 6.0f / 32.0f, 1e-5f) << "the bounds' proportions";
  // A half height of zero would divide by zero; the result is an empty extent instead.
  const platform::Vector2 none = PopupMap::ContentExtent({6.0f, 32.0f}, 0.0f, 960.0f);
  EXPECT_EQ(none.x, 0.0f);
  EXPECT_EQ(none.y, 0.0f);
}

class MapCameraControllerTest : public testing_support::HeadlessEngine {};

TEST_F(MapCameraControllerTest, TheCameraStaysOffUntilTheMapOpensAndSlidesWithinItsBounds) {
  platform::GameObject& root = Create("MapCamera");
  root.SetActive(false);
  platform::GameObject& view = Create("MapView", &root.transform());
  view.transform().SetPosition({0.0f, 40.0f, 0.0f});
  auto& camera = root.AddComponent<MapCameraController>();
  camera.mapCameraTransform = &view.transform();
  // The second range bounds the world's z axis, not its y: the view looks at the map from a fixed
  // height.
  camera.xBounds = {-2.0f, 4.0f};
  camera.yBounds = {-18.0f, 14.0f};
  root.SetActive(true);
  EXPECT_FALSE(camera.IsActive()) << "inactive from its creation";

  EXPECT_EQ(camera.GetBoundsSize(), platform::Vector2(6.0f, 32.0f));
  camera.SetActiveState(true);
  EXPECT_TRUE(view.activeSelf());
  struct Case {
    float nx, ny, x, z;
  };
  // Each normalized coordinate interpolates between its bounds: 0.5 gives -2 + 0.5 * 6 = 1, and
  // 0.25 gives -18 + 0.25 * 32 = -10.
  const Case cases[] = {{0.0f, 0.0f, -2.0f, -18.0f}, {1.0f, 1.0f, 4.0f, 14.0f}, {0.5f, 0.25f, 1.0f, -10.0f}};
  for (const Case& c : cases) {
    camera.SetPosition(c.nx, c.ny);
    EXPECT_FLOAT_EQ(view.transform().position().x, c.x);
    EXPECT_FLOAT_EQ(view.transform().position().z, c.z);
    EXPECT_FLOAT_EQ(view.transform().position().y, 40.0f) << "its height stays";
  }
  // The inverse of SetPosition: the point reached with (0.5, 0.25) gives those numbers back, and
  // its height plays no part.
  const platform::Vector2 keeper = camera.NormalizedPositionOf({1.0f, 0.0f, -10.0f});
  EXPECT_FLOAT_EQ(keeper.x, 0.5f);
  EXPECT_FLOAT_EQ(keeper.y, 0.25f);
  // Each axis is clamped by itself: x = 30 is beyond 4 and gives 1, z = -40 is below -18 and gives
  // 0.
  const platform::Vector2 outside = camera.NormalizedPositionOf({30.0f, 0.0f, -40.0f});
  EXPECT_EQ(outside, platform::Vector2(1.0f, 0.0f)) << "clamped to the bounds";
  camera.SetActiveState(false);
  EXPECT_FALSE(view.activeSelf());
}

}  // namespace
