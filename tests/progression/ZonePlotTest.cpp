/*
 * Checks a ZonePlot's footprint on the ground and the outline parts it creates for its lot, using
 * bare objects without a zone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "progression/scenery/ZonePlot.h"
#include "support/HeadlessEngine.h"

namespace {

class ZonePlotTest : public testing_support::HeadlessEngine {};

// The size is split evenly around the position, and world z becomes the y of the result: 3 ± 2
// gives 1 to 5, and -2 ± 1 gives -3 to -1.
TEST_F(ZonePlotTest, AFootprintIsCentredOnTheObject) {
  platform::GameObject& o = Create("Lot");
  o.transform().SetPosition({3.0f, 0.0f, -2.0f});
  auto& plot = o.AddComponent<ZonePlot>();
  plot.size = {4.0f, 2.0f};
  EXPECT_EQ(plot.WorldMin(), platform::Vector2(1.0f, -3.0f));
  EXPECT_EQ(plot.WorldMax(), platform::Vector2(5.0f, -1.0f));
}

TEST_F(ZonePlotTest, OnlyAnOrdinaryShownPlotDrawsItsOutlineAndItStaysInsideTheFootprint) {
  const struct {
    bool ground;
    bool showLot;
    size_t parts;
  } cases[] = {{false, true, 4}, {false, false, 0}, {true, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "ground " << c.ground << ", shown " << c.showLot);
    platform::GameObject& o = Create("Lot");
    // The object stays inactive while the plot gets its size and flags, so they are in place when
    // activation builds the outline. The parts are counted straight after, without a step.
    o.SetActive(false);
    auto& plot = o.AddComponent<ZonePlot>();
    plot.size = {5.0f, 3.0f};
    plot.ground = c.ground;
    plot.showLot = c.showLot;
    o.SetActive(true);
    std::vector<platform::MeshRenderer*> parts;
    o.GetComponentsInChildren(parts, true);
    ASSERT_EQ(parts.size(), c.parts);
    for (const platform::MeshRenderer* part : parts) {
      const platform::Vector3 p = part->transform().localPosition();
      // Half of the 5 by 3 footprint: each part's centre must lie strictly inside 2.5 in x and 1.5
      // in z.
      EXPECT_LT(std::abs(p.x), 2.5f) << part->gameObject().Name();
      EXPECT_LT(std::abs(p.z), 1.5f) << part->gameObject().Name();
      EXPECT_GT(p.y, 0.04f) << "above the paths and the paving";
    }
  }
}

}  // namespace
