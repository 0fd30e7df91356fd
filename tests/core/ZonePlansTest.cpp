// The three zones as the game ships them: what a player needs on arrival, the
// identifiers of their sites, the plan of their plots and the camera frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "core/SceneIndex.h"
#include "items/MoneyItemContainer.h"
#include "sites/StarterMoneyPile.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Camera.h"
#include "player/ItemContainerInteractRegion.h"
#include "player/ActionInteractRegion.h"
#include "player/OpenPlayerUIRegion.h"
#include "player/OpenStaffUIRegion.h"
#include "player/PlayerController.h"
#include "progression/CameraController.h"
#include "progression/VirtualFocusCamera.h"
#include "progression/scenery/ZonePlot.h"
#include "sites/Site.h"
#include "sites/TrashBinSite.h"
#include "support/SandboxFixture.h"
#include "support/SessionFixture.h"
#include "support/ZoneFixture.h"

using platform::Vector2;
using platform::Vector3;

namespace {

struct ZoneScene {
  SceneIndex scene;
  int zone;
  int band;  // identifiers of its sites lie in [band, band + 1000)
};
// The bands do not meet: zone 0 owns 1000 to 1999, zone 1 owns 2000 to 2999 and zone 2 owns 3000
// to 3999. The zone number also selects the zone's own plot names further down.
constexpr ZoneScene PlannedZones[] = {
    {SceneIndex::Gameplay, 0, 1000}, {SceneIndex::Gameplay2, 1, 2000}, {SceneIndex::Gameplay3, 2, 3000}};

// Where the main camera shows a ground point, in 0..1 across and up the view.
Vector2 OnScreen(const Vector3& p) {
  // The result depends on where the main camera is at this moment, so callers step the engine
  // after moving the keeper and before asking.
  const Vector3 v = platform::Camera::main()->WorldToViewportPoint(p);
  return {v.x, v.y};
}

// The margin narrows only the left and right sides. With 0.02, x must lie in 0.02 to 0.98 while y
// may still use the full 0 to 1.
bool InView(const Vector3& p, float margin = 0.0f) {
  const Vector2 v = OnScreen(p);
  return v.x >= margin && v.x <= 1.0f - margin && v.y >= 0.0f && v.y <= 1.0f;
}

class ZonePlansTest : public testing_support::SessionFixture {
 protected:
  // A failed load is reported with EXPECT because ASSERT returns without a value and cannot be
  // used in a function that returns one. The reference is to the active scene, so fetch it afresh
  // after each load.
  platform::Scene& Load(SceneIndex index) {
    std::string error;
    EXPECT_TRUE(engine->Scenes().LoadSceneNow(static_cast<int>(index), &error)) << error;
    return engine->Scenes().ActiveScene();
  }
  template <class T>
  static T* Get(platform::Scene& scene, std::string_view path) {
    // A missing object and a missing component both give null, so one null check by the caller
    // covers either.
    platform::GameObject* o = scene.Find(path);
    return o != nullptr ? o->GetComponent<T>() : nullptr;
  }
  // Searches below the "Plots" object at any depth; without that object the list is empty.
  static std::vector<ZonePlot*> Plots(platform::Scene& scene) {
    std::vector<ZonePlot*> plots;
    if (platform::GameObject* root = scene.Find("Plots")) root->GetComponentsInChildren(plots, true);
    return plots;
  }
  // World bounds are two-dimensional: their y is the world's z, and height plays no part. A point
  // exactly on the border counts as inside.
  static bool Inside(const ZonePlot& plot, const Vector3& p) {
    return p.x >= plot.WorldMin().x && p.x <= plot.WorldMax().x && p.z >= plot.WorldMin().y && p.z <= plot.WorldMax().y;
  }
  // Plots must share more than a thousandth of a unit on both axes to overlap, so neighbours with
  // a common edge pass. If one ends at x 4 and the next begins at 4, the test 4 < 3.999 is false.
  static bool Overlap(const ZonePlot& a, const ZonePlot& b) {
    const float eps = 1e-3f;
    return a.WorldMin().x < b.WorldMax().x - eps && b.WorldMin().x < a.WorldMax().x - eps &&
           a.WorldMin().y < b.WorldMax().y - eps && b.WorldMin().y < a.WorldMax().y - eps;
  }
  // Here the tolerance is generous instead: the inner plot may stick out by a thousandth of a unit
  // on each side, so rounding on a shared border does not count as leaving the ground.
  static bool Contains(const ZonePlot& outer, const ZonePlot& inner) {
    return inner.WorldMin().x >= outer.WorldMin().x - 1e-3f && inner.WorldMax().x <= outer.WorldMax().x + 1e-3f &&
           inner.WorldMin().y >= outer.WorldMin().y - 1e-3f && inner.WorldMax().y <= outer.WorldMax().y + 1e-3f;
  }
};

// The wiring between objects is checked straight after loading. Registration of the bin and the
// contents of the pile are read only after a step has run.
TEST_F(ZonePlansTest, EveryZoneGreetsThePlayerWithTheKeeperABinAnEmptyPileAndThePopupRegions) {
  for (const ZoneScene& z : PlannedZones) {
    platform::Scene& scene = Load(z.scene);
    SCOPED_TRACE(scene.name());
    auto* player = Get<PlayerController>(scene, "Player");
    ASSERT_NE(player, nullptr);
    auto* follow = Get<CameraController>(scene, "ZoneCamera");
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->targetFollow.Get(), &player->transform()) << "the zone camera follows the keeper";
    EXPECT_NE(Get<VirtualFocusCamera>(scene, "Guide"), nullptr) << "the guide's focus cameras";
    auto* bin = Get<TrashBinSite>(scene, "TrashBin");
    ASSERT_NE(bin, nullptr);
    auto* pile = Get<StarterMoneyPile>(scene, "Checkout/MoneyPile");
    ASSERT_NE(pile, nullptr);
    auto* region = Get<ItemContainerInteractRegion>(scene, "Checkout/MoneyPile/Region");
    ASSERT_NE(region, nullptr) << "the floor region the keeper sweeps the pile from";
    // The same container must be on both sides, or the keeper would sweep from a different pile
    // than the one checked here. Two nulls would also compare equal, which is why the pile's
    // container is asserted separately after the step.
    EXPECT_EQ(region->ItemContainer(), pile->Pile());
    // The play screen is the session's panel now; the zone brings the floor regions that open popups.
    EXPECT_EQ(scene.Find("WalletCanvas"), nullptr);
    // Both region types are cast to their common base so one loop can check them. A null pointer
    // stays null through the cast, so a missing region is still caught by the first assertion.
    for (const OpenUIRegion* open : {static_cast<OpenUIRegion*>(Get<OpenPlayerUIRegion>(scene, "OpenPlayerPopup")),
                                     static_cast<OpenUIRegion*>(Get<OpenStaffUIRegion>(scene, "OpenStaffPopup"))}) {
      ASSERT_NE(open, nullptr);
      ASSERT_NE(open->actionInteractRegion.Get(), nullptr);
      const ProgressUnlockInfo gate =
          Hub()->Config().ProgressUnlockConfig.GetProgressUnlockInfo(open->progressUnlockIDRef.Value.Value());
      EXPECT_GT(gate.RequiredProgressLevel, 0) << "each has its own entry";
      EXPECT_FALSE(gate.CanUpdateProgress) << "opening a popup region raises no level";
    }
    Step();
    EXPECT_TRUE(bin->IsRegistered()) << "the bin is open from the start";
    // The bin's entry requires level 0, whereas the popup regions above require a level greater
    // than 0. Neither kind may advance progress.
    const ProgressUnlockInfo info = Hub()->Config().ProgressUnlockConfig.GetProgressUnlockInfo(bin->ID().Value.Value());
    EXPECT_EQ(info.RequiredProgressLevel, 0);
    EXPECT_FALSE(info.CanUpdateProgress) << "a bin that opens by itself must not raise the level";
    ASSERT_NE(pile->Pile(), nullptr);
    EXPECT_TRUE(pile->Pile()->IsEmpty()) << "the checkout fills it, nothing else";
  }
}

TEST_F(ZonePlansTest, EverySiteHasItsOwnIdentifierFromItsZonesBand) {
  // The map outlives the loop over zones, so an identifier must be unique across the three zones,
  // not just within its own.
  std::map<int, std::string> owners;
  for (const ZoneScene& z : PlannedZones) {
    platform::Scene& scene = Load(z.scene);
    std::vector<Site*> sites;
    for (const auto& root : scene.RootObjects()) root->GetComponentsInChildren(sites, true);
    EXPECT_FALSE(sites.empty()) << scene.name();
    for (const Site* site : sites) {
      const int id = site->ID().Value.Value();
      const std::string where = scene.name() + "/" + site->gameObject().Name();
      EXPECT_GE(id, z.band) << where << " lies outside its zone's band";
      // The upper bound is exclusive: in zone 1, 2999 passes and 3000 fails because it belongs to
      // the next band.
      EXPECT_LT(id, z.band + 1000) << where << " lies outside its zone's band";
      // If the identifier is already present, emplace inserts nothing and returns the existing
      // entry, which lets the message name both owners.
      const auto [it, fresh] = owners.emplace(id, where);
      EXPECT_TRUE(fresh) << where << " shares identifier " << id << " with " << it->second;
    }
  }
}

TEST_F(ZonePlansTest, EveryZoneReservesAPlotForEachPieceToCome) {
  // These twelve names are required in each zone and are joined below with the zone's own list.
  // Zone 0 adds ten for a total of 22; zones 1 and 2 add twelve each for 24.
  const std::vector<std::string> everyZone = {
      "Checkout",         "TrashBin",          "ATM",       "PlayerUpgrade", "OpenPlayerPopup", "OpenStaffPopup",
      "StaffHandUpgrade", "StaffSpeedUpgrade", "StaffFeed", "StaffCleanPoo", "StaffCashier",    "StaffSecurity"};
  const std::map<int, std::vector<std::string>> ownPlots = {
      {0,
       {"LionEnclosure", "CheetahEnclosure", "FennecEnclosure", "BrownBearEnclosure", "HyenaEnclosure", "ChickenRun",
        "MeatStorage", "ChickenKitchen", "Grill", "GateToNextZone"}},
      {1,
       {"Intro", "TortoiseEnclosure", "GiraffeEnclosure", "HareEnclosure", "FlamingoEnclosure", "OstrichEnclosure",
        "GrassField", "GrassMachine", "Ground1", "Ground2", "Ground3", "GateToNextZone"}},
      {2,
       {"Intro", "SeaLionEnclosure", "PenguinEnclosure", "BeaverEnclosure", "OtterEnclosure", "PolarBearEnclosure",
        "SeaweedBed", "FishingPier", "SushiBar", "StaffFisher", "Ground1", "GateToPreviousZone"}}};
  for (const ZoneScene& z : PlannedZones) {
    platform::Scene& scene = Load(z.scene);
    SCOPED_TRACE(scene.name());
    std::vector<std::string> expected = everyZone;
    expected.insert(expected.end(), ownPlots.at(z.zone).begin(), ownPlots.at(z.zone).end());
    for (const std::string& name : expected) {
      EXPECT_NE(Get<ZonePlot>(scene, "Plots/" + name), nullptr) << "no plot " << name;
    }
    // The loop above proves that no planned plot is missing. Equal counts then prove there is no
    // extra one, so a new plot in a scene must be added to the lists here too.
    EXPECT_EQ(Plots(scene).size(), expected.size()) << "a plot the plan does not name";
    for (const char* point : {"Plots/StaffIdle/Idle0", "Plots/ThiefEscape/Money0", "Plots/ThiefEscape/Animal0"}) {
      EXPECT_NE(scene.Find(point), nullptr) << point;
    }
    // Comparing two booleans checks both directions: zone 0 must have the unload point and the
    // other zones must not.
    EXPECT_EQ(scene.Find("Plots/TruckRoute/Unload") != nullptr, z.zone == 0) << "the truck comes where a storage is";
  }
}

TEST_F(ZonePlansTest, PlotsNeverOverlapAndThoseOnNewGroundLieWhollyOnIt) {
  for (const ZoneScene& z : PlannedZones) {
    platform::Scene& scene = Load(z.scene);
    SCOPED_TRACE(scene.name());
    const std::vector<ZonePlot*> plots = Plots(scene);
    for (size_t i = 0; i < plots.size(); ++i) {
      // Starting at i + 1 visits each pair once and never compares a plot with itself.
      for (size_t j = i + 1; j < plots.size(); ++j) {
        const ZonePlot& a = *plots[i];
        const ZonePlot& b = *plots[j];
        if (!Overlap(a, b)) continue;
        // An overlap is allowed only when exactly one of the two is a ground plot and it contains
        // the other. Two overlapping ground plots fail, and so does a plot that lies half off its
        // ground.
        const bool onGround = (a.ground && !b.ground && Contains(a, b)) || (b.ground && !a.ground && Contains(b, a));
        EXPECT_TRUE(onGround) << a.gameObject().Name() << " overlaps " << b.gameObject().Name();
      }
    }
    // What is placed already stands on its plot.
    EXPECT_TRUE(Inside(*Get<ZonePlot>(scene, "Plots/TrashBin"), scene.Find("TrashBin")->transform().position()));
    // The region is checked as well as the bin, since it has a position of its own and could stand
    // outside the plot while the bin is inside.
    EXPECT_TRUE(
        Inside(*Get<ZonePlot>(scene, "Plots/TrashBin"), scene.Find("TrashBin/SinkRegion")->transform().position()));
    EXPECT_TRUE(Inside(*Get<ZonePlot>(scene, "Plots/Checkout"), scene.Find("Checkout/MoneyPile")->transform().position()));
    EXPECT_TRUE(
        Inside(*Get<ZonePlot>(scene, "Plots/Checkout"), scene.Find("Checkout/MoneyPile/Region")->transform().position()));
  }
}

TEST_F(ZonePlansTest, TheHubTakesItsIdleAndEscapePointsFromThePlan) {
  for (const ZoneScene& z : PlannedZones) {
    platform::Scene& scene = Load(z.scene);
    SCOPED_TRACE(scene.name());
    GameplayManager* hub = Hub();
    ASSERT_NE(hub, nullptr);
    ASSERT_EQ(hub->agentIdlePoints.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      const Vector3 named = scene.Find("Plots/StaffIdle/Idle" + std::to_string(i))->transform().position();
      // Order matters: entry i of the hub's list must equal the position of the point whose name
      // ends in i.
      EXPECT_EQ(hub->agentIdlePoints[i], named);
    }
    ASSERT_EQ(hub->thiefEscapePointsByType.size(), 2u);
    const char* kinds[] = {"Money", "Animal"};
    // The index into the hub's list is the kind of thief, 0 for money and 1 for animals, and each
    // kind has exactly two points.
    for (int kind = 0; kind < 2; ++kind) {
      const auto& points = hub->thiefEscapePointsByType[kind].EscapePoints;
      ASSERT_EQ(points.size(), 2u) << kinds[kind];
      for (int i = 0; i < 2; ++i) {
        const std::string path = std::string("Plots/ThiefEscape/") + kinds[kind] + std::to_string(i);
        EXPECT_EQ(points[i], scene.Find(path)->transform().position()) << path;
      }
    }
    // Visitors and thieves walk between the gate and these points.
    Step();
    for (const auto& entry : hub->thiefEscapePointsByType) {
      for (const Vector3& p : entry.EscapePoints) {
        std::vector<Vector3> path;
        // Reachability is tested from the gate point itself, one path per escape point. A point
        // that is correctly copied but cut off from the gate on the navigation mesh fails here.
        EXPECT_EQ(engine->GetModule<platform::NavMesh>().CalculatePath(hub->gatePoint->position(), p, path),
                  platform::NavMesh::PathStatus::Complete);
      }
    }
  }
}

// The keeper is placed on the centre of each plot in turn and the camera follows, so this tests
// the framing a player gets when standing there, not one fixed view.
TEST_F(ZonePlansTest, WhereverTheKeeperStandsThePlotsThereAreWhollyInView) {
  for (const ZoneScene& z : PlannedZones) {
    platform::Scene& scene = Load(z.scene);
    SCOPED_TRACE(scene.name());
    auto* follow = Get<CameraController>(scene, "ZoneCamera");
    ASSERT_NE(follow, nullptr);
    // At normal speed the camera could still be on its way after the two steps below, and the
    // corners would be judged from a passing frame.
    follow->transitionSpeed = 1000.0f;  // the frame the camera settles on, at once
    platform::Transform& keeper = scene.Find("Player")->transform();
    for (const ZonePlot* plot : Plots(scene)) {
      const Vector3 centre = plot->transform().position();
      // The height is set to 0 whatever the plot's own height, because the keeper stands on the
      // floor.
      keeper.SetPosition({centre.x, 0.0f, centre.z});
      Step(2);
      const Vector2 lo = plot->WorldMin();
      const Vector2 hi = plot->WorldMax();
      // The bounds' y becomes the world z of each corner. The view has straight edges, so a flat
      // rectangle in front of the camera lies wholly inside it once its four corners do.
      for (const Vector3& corner :
           {Vector3(lo.x, 0, lo.y), Vector3(hi.x, 0, lo.y), Vector3(lo.x, 0, hi.y), Vector3(hi.x, 0, hi.y)}) {
        EXPECT_TRUE(InView(corner)) << plot->gameObject().Name() << " is cut at (" << corner.x << ", " << corner.z
                                    << "), on screen at " << OnScreen(corner).x << ", " << OnScreen(corner).y;
      }
    }
    // The whole width of the walkable floor stays in the frame, from end to end.
    for (float zPos : {-25.0f, 0.0f, 25.0f}) {
      // The keeper stands close to the east edge, at x 6.6, which makes the west edge at x -7 the
      // hard one: it is over 13 units away and must still be in the frame.
      keeper.SetPosition({6.6f, 0.0f, zPos});
      Step(2);
      EXPECT_TRUE(InView({-7.0f, 0.0f, zPos})) << "the west edge at z " << zPos;
      EXPECT_TRUE(InView({7.0f, 0.0f, zPos})) << "the east edge at z " << zPos;
    }
  }
}

// Walking through the real session to the four edges of the play area: the
// keeper stays on the zone's ground and in the middle of the picture across.
class ZoneEdgesTest : public testing_support::ZoneFixture, public testing::WithParamInterface<int> {};

// Unlike the tests above, this one moves the keeper with the stick over time instead of setting
// its position, so walking speed and whatever blocks the way affect the result.
TEST_P(ZoneEdgesTest, TheKeeperWalksToEveryEdgeAndStaysInTheFrame) {
  ASSERT_TRUE(LaunchZone(GetParam()));
  platform::Transform& keeper = Hub()->gameObject().scene()->Find("Player")->transform();
  // The walks run in this order without a reset, each starting where the last one ended. North
  // therefore crosses the whole zone from the entrance, and the sideways walks take place at the
  // far end.
  const struct {
    Vector2 stick;
    const char* edge;
  } walks[] = {{{0, -1}, "south"}, {{0, 1}, "north"}, {{1, 0}, "east"}, {{-1, 0}, "west"}};
  for (const auto& walk : walks) {
    SCOPED_TRACE(walk.edge);
    stick.Hold(walk.stick);
    // The zone is much longer than it is wide, so walks along it get more time. Going north means
    // covering over 44 units, from below z -24 to above 20; going west means over 12, from beyond
    // x 6 to beyond -6.
    Advance(walk.stick.y != 0 ? 8.0f : 2.5f);
    stick.LetGo();
    Advance(1.0f);  // the camera catches up
    const Vector3 p = keeper.position();
    EXPECT_LE(std::abs(p.x), 7.0f) << "on the floor";
    // The small margin keeps the keeper's position slightly away from the left and right borders
    // of the picture, even at the side edges of the floor.
    EXPECT_TRUE(InView(p, 0.02f)) << "the keeper at " << p.x << ", " << p.z;
    if (walk.stick.x != 0) EXPECT_GT(std::abs(p.x), 6.0f) << "reached the side";
    if (walk.stick.y > 0) EXPECT_GT(p.z, 20.0f) << "reached the far end";
    if (walk.stick.y < 0) EXPECT_LT(p.z, -24.0f) << "reached the entrance";
    // The floor's centre line at the keeper's z must appear between 0.49 and 0.51 across the view.
    // That holds after the east and west walks too, when the keeper is more than 6 units off
    // centre, so the camera must not follow sideways.
    EXPECT_NEAR(OnScreen({0.0f, 0.0f, p.z}).x, 0.5f, 0.01f) << "the frame scrolls along the zone only";
  }
}

// Each value is a zone number passed to LaunchZone, so every zone runs as a separate test and a
// failure in one does not stop the others.
INSTANTIATE_TEST_SUITE_P(PlannedZones, ZoneEdgesTest, testing::Values(0, 1, 2));

}  // namespace
