// The coast late in the game, through the real session: its enclosures eat
// what their animals eat, and its last purchase, the promenade north of the
// floor, opens land the keeper and the camera follow onto.
#include <gtest/gtest.h>

#include <string>

#include "core/GameplayManager.h"
#include "data/GameplayConfig.h"
#include "data/GameplayData.h"
#include "data/AgentTypes.h"
#include "data/ItemType.h"
#include "data/SiteStateData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "player/UnlockInteractRegion.h"
#include "progression/CameraController.h"
#include "sites/UnlockableWrapperSite.h"
#include "sites/ZooSite.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using platform::Vector3;

constexpr int CoastZone = 2;
constexpr int CoastGroundID = 3701;
constexpr int CoastGroundLevel = 59;
// Where the floor ends and the promenade begins (the old fence line), and a
// spot in the middle of the promenade.
constexpr float CoastFloorNorthEdge = 26.2f;
const Vector3 CoastOnThePromenade(-2.0f, 0.0f, 29.0f);

class CoastPlayTest : public testing_support::ZoneFixture {
 protected:
  // Everything of the coast bought but the promenade.
  bool LaunchLateCoast(int level, int money) {
    testing_support::SaveBuilder save;
    save.InZone(CoastZone).Money(money).ProgressLevel(level).TutorialFinished();
    for (int zone = 0; zone <= CoastZone; ++zone) save.UnlockZone(zone);
    for (int pen = 3100; pen <= 3104; ++pen) save.Enclosure(pen, 2);
    save.FishingSite(3800).Field(ItemType::SeaWeed, 3200, 2).TransformationSite(3400);
    save.StaffRoom(StaffType::Feed, 3600, 1)
        .StaffRoom(StaffType::CleanPoo, 3601, 1)
        .StaffRoom(StaffType::Security, 3602, 1)
        .StaffRoom(StaffType::Cashier, 3603, 1)
        .StaffRoom(StaffType::Fisher, 3604, 1);
    return LaunchZone(save);
  }
  UnlockableWrapperSite* Ground() const {
    platform::GameObject* object = Find("Ground1");
    return object != nullptr ? object->GetComponent<UnlockableWrapperSite>() : nullptr;
  }
  float FollowNorthLimit() const { return CameraController::Instance()->followAreaMax.y; }
};

TEST_F(CoastPlayTest, EachEnclosureTakesTheFoodItsAnimalsEat) {
  struct Pen {
    const char* name;
    int id;
    ItemType food;
  };
  const Pen pens[] = {{"SeaLionEnclosure", 3100, ItemType::Fish},
                      {"PenguinEnclosure", 3101, ItemType::Fish},
                      {"BeaverEnclosure", 3102, ItemType::SeaWeed},
                      {"OtterEnclosure", 3103, ItemType::Sushi},
                      {"PolarBearEnclosure", 3104, ItemType::Sushi}};
  testing_support::SaveBuilder save;
  save.InZone(CoastZone).ProgressLevel(58).TutorialFinished();
  for (int zone = 0; zone <= CoastZone; ++zone) save.UnlockZone(zone);
  for (const Pen& pen : pens) save.Enclosure(pen.id, 1);
  ASSERT_TRUE(LaunchZone(save));
  for (const Pen& pen : pens) {
    SCOPED_TRACE(pen.name);
    platform::GameObject* object = Find(pen.name);
    ASSERT_NE(object, nullptr);
    auto* zoo = object->GetComponent<ZooSite>();
    ASSERT_NE(zoo, nullptr);
    EXPECT_EQ(zoo->ID().Value.Value(), pen.id);
    EXPECT_TRUE(zoo->IsRegistered());
    EXPECT_EQ(zoo->FoodType(), pen.food);
    EXPECT_EQ(zoo->AnimalCount(), 1);
  }
}

TEST_F(CoastPlayTest, ThePromenadeIsSoldAtItsOwnPriceAndOpensLandTheKeeperAndTheCameraFollowOnto) {
  testing_support::SaveBuilder priced;
  const int price = priced.Gameplay().LoadUnlockableWrapperSiteStateData({SmallGuid(CoastGroundID), ""})
                        .state->SiteUnlockState.UnlockPrice;
  ASSERT_GT(price, 0);
  ASSERT_TRUE(LaunchLateCoast(CoastGroundLevel, price + 50));
  UnlockableWrapperSite* ground = Ground();
  ASSERT_NE(ground, nullptr);
  ASSERT_FALSE(ground->IsRegistered());
  EXPECT_NE(price, Hub()->Config().Site.GetUnlockableWrapperSiteConfig()->UnlockCost)
      << "the last land has a price of its own, not the shared one";
  EXPECT_FLOAT_EQ(FollowNorthLimit(), 24.0f);

  // Locked, the zone's fence still closes the north: the keeper stops at it.
  EXPECT_FALSE(WalkTo(CoastOnThePromenade, 12.0f));
  EXPECT_LT(PlayerTransform().position().z, CoastFloorNorthEdge);

  // The offer shows once its camera glide is over; standing on it pays.
  UnlockInteractRegion* offer = ground->unlockInteractRegion.Get();
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(StepUntil(60 * 8, [&] { return offer->gameObject().activeInHierarchy(); }));
  EXPECT_EQ(offer->PriceInMoney(), price);
  ASSERT_TRUE(WalkTo(offer->transform().position(), 15.0f));
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return ground->IsRegistered(); })) << "paid and opened";
  EXPECT_EQ(Hub()->Data().Money(), 50);
  EXPECT_EQ(Hub()->Data().UnlockProgressLevel, CoastGroundLevel + 1);
  EXPECT_TRUE(StepUntil(30, [&] { return FollowNorthLimit() > 24.0f; }))
      << "the camera may follow the keeper onto the new land";

  ASSERT_TRUE(WalkTo(CoastOnThePromenade, 12.0f)) << "the fence moved round the new land";
  Stand(1.0f);
  EXPECT_GT(CameraController::Instance()->FollowedPoint().z, CoastFloorNorthEdge);
  EXPECT_FALSE(WalkTo(CoastOnThePromenade + Vector3(0.0f, 0.0f, 6.0f), 6.0f)) << "and still ends the zone";
  EXPECT_LT(PlayerTransform().position().z, 33.0f);

  // Killed right after: the land stays bought and open.
  ASSERT_TRUE(KillAndRelaunch());
  ground = Ground();
  ASSERT_NE(ground, nullptr);
  EXPECT_TRUE(ground->IsRegistered());
  EXPECT_GT(FollowNorthLimit(), 24.0f);
  EXPECT_TRUE(WalkTo(CoastOnThePromenade, 15.0f));
}

}  // namespace
