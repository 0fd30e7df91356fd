// Staff at work in the savanna, drawn offscreen through the real renderer:
// a feeder carrying a stack of steaks to the lion's trough and a cleaner at
// the trash bin, and the staff rooms. The pictures land in the build folder as staff_<name>.png.
#include <gtest/gtest.h>

#include <string>

#include "agents/staff/cleanpoo/CleanPooStaffController.h"
#include "agents/staff/feed/FeedStaffController.h"
#include "core/GameplayManager.h"
#include "data/AgentStateData.h"
#include "data/GameplayData.h"
#include "data/ItemConfigGroup.h"
#include "items/ItemContainer.h"
#include "items/PickupableItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/data/Prefab.h"
#include "platform/render/Image.h"
#include "sites/StaffSite.h"
#include "sites/StorageSite.h"
#include "sites/TrashBinSite.h"
#include "sites/ZooSite.h"
#include "support/OffscreenGl.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using Tamberlin::Staff::CleanPoo::CleanPooStaffController;
using Tamberlin::Staff::CleanPoo::CleanPooStaffStateType;
using Tamberlin::Staff::Feed::FeedStaffController;
using Tamberlin::Staff::Feed::FeedStaffStateType;

class StaffPicturesTest : public testing_support::ZoneFixture {
 protected:
  template <class T>
  T* Get(std::string_view path) const {
    platform::GameObject* object = Find(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }
  void Picture(const std::string& name) {
    testing_support::SessionPicture picture =
        testing_support::TakeSessionPicture(*engine, std::string(QUENBY_BINARY_DIR) + "/staff_" + name + ".png");
    if (!picture.glAvailable) GTEST_SKIP() << "no GL here: " << picture.error;
    ASSERT_TRUE(picture.drawn) << picture.error;
    EXPECT_TRUE(picture.saved) << picture.error;
  }
  static float FlatDistance(platform::Vector3 a, platform::Vector3 b) {
    a.y = b.y = 0.0f;
    return glm::distance(a, b);
  }
};

TEST_F(StaffPicturesTest, AFeederCarriesAStackToTheLionAndACleanerStandsAtTheBin) {
  platform::Random::InitState(29);
  testing_support::SaveBuilder save;
  save.InZone(0)
      .ProgressLevel(20)
      .TutorialFinished()
      .Enclosure(1100, 2)
      .Storage(ItemType::RedMeat, 1300)
      .StaffRoom(StaffType::Feed, 1600, 1)
      .StaffRoom(StaffType::CleanPoo, 1601, 1);
  save.Gameplay().GetStaffStateData(0)->HandCapacityUpgradeState->CurrentUpgradeLevel = 2;  // a taller stack
  ASSERT_TRUE(LaunchZone(save));
  auto* feedRoom = Get<StaffSite>("StaffFeed");
  auto* cleanRoom = Get<StaffSite>("StaffCleanPoo");
  auto* lion = Get<ZooSite>("LionEnclosure");
  auto* shelf = Get<StorageSite>("MeatStorage");
  auto* bin = Get<TrashBinSite>("TrashBin");
  ASSERT_TRUE(feedRoom && cleanRoom && lion && shelf && bin);
  auto* feeder = dynamic_cast<FeedStaffController*>(feedRoom->StaffControllers().at(0));
  auto* cleaner = dynamic_cast<CleanPooStaffController*>(cleanRoom->StaffControllers().at(0));
  ASSERT_TRUE(feeder != nullptr && cleaner != nullptr);
  shelf->FillStorage();

  // On its way from the shelf to the trough, a few steps short of it.
  ASSERT_TRUE(StepUntil(60 * 60, [&] {
    return feeder->CurrentStateType() == FeedStaffStateType::MoveToZooSite &&
           FlatDistance(feeder->Transform().position(), lion->FoodLoadPoint()->position()) < 2.5f;
  }));
  EXPECT_GE(feeder->ItemContainer()->Count(), 3) << "a stack of steaks";
  Picture("feeder_to_the_lion");

  // A poo for the cleaner, photographed as it reaches the bin.
  const ItemConfig* pooRecord = Hub()->Config().Item.GetItem(ItemType::Poo);
  ASSERT_NE(pooRecord, nullptr);
  platform::GameObject* pooObject = platform::Instantiate(pooRecord->ObjectPrefab);
  ASSERT_NE(pooObject, nullptr);
  auto* poo = pooObject->GetComponent<PickupableItem>();
  pooObject->transform().SetPosition(lion->PooCollectPoint()->position());
  poo->SetPickupableState(true);
  ASSERT_TRUE(lion->PooContainer()->AddItem(poo, ItemMoveOption::Snap));
  ASSERT_TRUE(StepUntil(60 * 60, [&] {
    return cleaner->CurrentStateType() == CleanPooStaffStateType::DiscardHand &&
           FlatDistance(cleaner->Transform().position(), bin->AgentStopPoint().position()) < 0.8f;
  }));
  EXPECT_EQ(cleaner->ItemContainer()->Count(), 1) << "still holding the poo";
  Picture("cleaner_at_the_bin");

  // The two staff rooms up the zone, open, with their signs and badges.
  ASSERT_TRUE(WalkTo(platform::Vector3(-1.0f, 0.0f, 8.0f), 30.0f));
  Stand(1.0f);
  Picture("rooms");
}

}  // namespace
