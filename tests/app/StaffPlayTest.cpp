// Staff at work in the savanna, played through the real session from a built
// save: the feeder serves the lion's trough from the meat shelf and throws the
// rest away, the cleaner takes a poo to the bin, and no enclosure is ever
// served by two staff at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "agents/staff/cleanpoo/CleanPooStaffController.h"
#include "agents/staff/feed/FeedStaffController.h"
#include "core/CleanPooTask.h"
#include "core/FeedTask.h"
#include "core/GameplayManager.h"
#include "core/IZooSite.h"
#include "data/ItemConfigGroup.h"
#include "items/ItemContainer.h"
#include "items/PickupableItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/data/Prefab.h"
#include "sites/StaffSite.h"
#include "sites/StorageSite.h"
#include "sites/TrashBinSite.h"
#include "sites/ZooSite.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using Tamberlin::Staff::CleanPoo::CleanPooStaffController;
using Tamberlin::Staff::CleanPoo::CleanPooStaffStateType;
using Tamberlin::Staff::Feed::FeedStaffController;
using Tamberlin::Staff::Feed::FeedStaffStateType;

class StaffPlayTest : public testing_support::ZoneFixture {
 protected:
  template <class T>
  T* Get(std::string_view path) const {
    platform::GameObject* object = Find(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }

  // The savanna with lion and cheetah, the meat shelf, the chicken run and
  // `feeders` feeders and one cleaner.
  bool LaunchSavanna(int feeders) {
    platform::Random::InitState(19);
    testing_support::SaveBuilder save;
    save.InZone(0)
        .ProgressLevel(20)
        .TutorialFinished()
        .Enclosure(1100, 2)
        .Enclosure(1101, 1)
        .Storage(ItemType::RedMeat, 1300)
        .ProductionSite(ItemType::ChickenMeat, 1200)
        .StaffRoom(StaffType::Feed, 1600, feeders)
        .StaffRoom(StaffType::CleanPoo, 1601, 1);
    return LaunchZone(save);
  }

  // Every frame: each enclosure has at most one feeder and one cleaner on
  // it, and its marks say exactly that.
  void CheckOneStaffPerEnclosure() {
    const auto feeders = platform::FindObjectsOfType<FeedStaffController>();
    const auto cleaners = platform::FindObjectsOfType<CleanPooStaffController>();
    for (IZooSite* site : Hub()->AllZooSites()) {
      int feeding = 0;
      int cleaning = 0;
      for (const FeedStaffController* feeder : feeders) {
        const FeedTask* task = feeder->CurrentTask();
        if (task != nullptr && task->IsClaimed() && task->TargetZooSite() == site) ++feeding;
      }
      for (const CleanPooStaffController* cleaner : cleaners) {
        const CleanPooTask* task = cleaner->CurrentTask();
        if (task != nullptr && task->IsClaimed() && task->TargetZooSite() == site) ++cleaning;
      }
      if (feeding > 1 || cleaning > 1 || site->FeedTaskAssigned != (feeding == 1) ||
          site->CleanPooTaskAssigned != (cleaning == 1)) {
        ++violations;
      }
    }
  }

  bool Play(int frames, const std::function<bool()>& until) {
    return StepUntil(frames, [&] {
      CheckOneStaffPerEnclosure();
      return until();
    });
  }

  int violations = 0;
};

TEST_F(StaffPlayTest, TheFeederFillsTheLionsTroughThrowsTheRestAwayAndTheCleanerBinsThePoo) {
  ASSERT_TRUE(LaunchSavanna(1));
  auto* shelf = Get<StorageSite>("MeatStorage");
  auto* lion = Get<ZooSite>("LionEnclosure");
  auto* feedRoom = Get<StaffSite>("StaffFeed");
  auto* cleanRoom = Get<StaffSite>("StaffCleanPoo");
  ASSERT_TRUE(shelf != nullptr && lion != nullptr && feedRoom != nullptr && cleanRoom != nullptr);
  ASSERT_TRUE(feedRoom->IsRegistered() && cleanRoom->IsRegistered());
  ASSERT_EQ(feedRoom->StaffControllers().size(), 1u) << "the hired feeder walks out of its room";
  ASSERT_EQ(cleanRoom->StaffControllers().size(), 1u);
  auto* feeder = dynamic_cast<FeedStaffController*>(feedRoom->StaffControllers().front());
  auto* cleaner = dynamic_cast<CleanPooStaffController*>(cleanRoom->StaffControllers().front());
  ASSERT_TRUE(feeder != nullptr && cleaner != nullptr);
  EXPECT_EQ(Hub()->GetStaffCount(), 2);

  ItemContainer& hands = *feeder->ItemContainer();
  ItemContainer& trough = *lion->FoodContainer();
  const int handCapacity = hands.Capacity();
  ASSERT_GE(handCapacity, 2) << "the first staff level carries a stack";
  ASSERT_TRUE(Play(60 * 10, [&] { return shelf->ItemContainer()->Count() > handCapacity; }))
      << "the truck stocks the shelf";

  // The lion's trough is empty: the feeder takes the task and fetches a full stack.
  ASSERT_TRUE(Play(60 * 40, [&] {
    const FeedTask* task = feeder->CurrentTask();
    return task != nullptr && task->TargetZooSite() == lion &&
           feeder->CurrentStateType() == FeedStaffStateType::MoveToZooSite;
  })) << "the feeder fetches the lion's meat";
  EXPECT_EQ(feeder->CurrentTask()->FoodSource(), static_cast<IItemSource*>(shelf));
  EXPECT_TRUE(lion->FeedTaskAssigned);
  EXPECT_EQ(hands.Count(), handCapacity) << "as many steaks as its hands hold";
  EXPECT_TRUE(hands.ContainsItem(ItemType::RedMeat));

  // At the trough it fills the free places and keeps the rest.
  const int freePlaces = trough.Capacity() - trough.Count();
  ASSERT_GT(freePlaces, 0);
  ASSERT_LT(freePlaces, handCapacity) << "the save leaves steaks over for the bin";
  ASSERT_TRUE(Play(60 * 30, [&] { return feeder->CurrentStateType() == FeedStaffStateType::DiscardHand; }));
  EXPECT_TRUE(trough.IsFull());
  EXPECT_EQ(hands.Count(), handCapacity - freePlaces) << "the rest goes to the bin";
  EXPECT_EQ(feeder->CurrentTask(), nullptr) << "the task is left once the trough is filled";
  EXPECT_FALSE(lion->FeedTaskAssigned);

  // The leftovers fly into the bin and the feeder goes back to idle.
  ASSERT_TRUE(Play(60 * 30, [&] { return feeder->CurrentStateType() != FeedStaffStateType::DiscardHand; }));
  EXPECT_TRUE(hands.IsEmpty());
  // Back in Idle it waits, or takes the next task at once (the lion may have eaten already).
  EXPECT_TRUE(feeder->CurrentStateType() == FeedStaffStateType::Idle ||
              feeder->CurrentStateType() == FeedStaffStateType::MoveToFoodStorage)
      << static_cast<int>(feeder->CurrentStateType());
  auto* bin = Get<TrashBinSite>("TrashBin");
  ASSERT_NE(bin, nullptr);
  EXPECT_LT(glm::distance(feeder->Transform().position(), bin->AgentStopPoint().position()), 1.0f)
      << "it threw the rest away at the bin";

  // A poo in the lion's enclosure: the cleaner picks it up and drops it in the bin.
  const ItemConfig* pooRecord = Hub()->Config().Item.GetItem(ItemType::Poo);
  ASSERT_NE(pooRecord, nullptr);
  platform::GameObject* pooObject = platform::Instantiate(pooRecord->ObjectPrefab);
  ASSERT_NE(pooObject, nullptr);
  auto* poo = pooObject->GetComponent<PickupableItem>();
  ASSERT_NE(poo, nullptr);
  pooObject->transform().SetPosition(lion->PooCollectPoint()->position());
  poo->SetPickupableState(true);
  ASSERT_TRUE(lion->PooContainer()->AddItem(poo, ItemMoveOption::Snap));
  const platform::Ref<PickupableItem> pooRef(poo);

  ASSERT_TRUE(Play(60 * 40, [&] { return cleaner->CurrentStateType() == CleanPooStaffStateType::DiscardHand; }))
      << "the cleaner collects the poo";
  EXPECT_TRUE(lion->PooContainer()->IsEmpty());
  EXPECT_EQ(cleaner->ItemContainer()->Count(), 1);
  EXPECT_FALSE(lion->CleanPooTaskAssigned);
  ASSERT_TRUE(Play(60 * 40, [&] { return cleaner->CurrentStateType() == CleanPooStaffStateType::Idle; }));
  EXPECT_TRUE(cleaner->ItemContainer()->IsEmpty());
  EXPECT_TRUE(Play(60 * 3, [&] { return !pooRef; })) << "the poo vanishes in the bin";

  EXPECT_EQ(violations, 0) << "an enclosure was served by two staff at once";
}

TEST_F(StaffPlayTest, ThreeFeedersNeverShareAnEnclosureWhileTheyServeTwo) {
  ASSERT_TRUE(LaunchSavanna(3));
  auto* feedRoom = Get<StaffSite>("StaffFeed");
  ASSERT_NE(feedRoom, nullptr);
  ASSERT_EQ(feedRoom->StaffControllers().size(), 3u);
  auto* lion = Get<ZooSite>("LionEnclosure");
  auto* cheetah = Get<ZooSite>("CheetahEnclosure");
  ASSERT_TRUE(lion != nullptr && cheetah != nullptr);
  int lionLoads = 0;
  int cheetahLoads = 0;
  lion->FoodContainer()->ObservableState().Observe().Subscribe([&](ItemContainer::ContainerState s) {
    if (s != ItemContainer::ContainerState::Empty) ++lionLoads;
  }).AddTo(*lion);
  cheetah->FoodContainer()->ObservableState().Observe().Subscribe([&](ItemContainer::ContainerState s) {
    if (s != ItemContainer::ContainerState::Empty) ++cheetahLoads;
  }).AddTo(*cheetah);
  // A minute of work: both troughs are filled again and again.
  Play(60 * 60, [] { return false; });
  EXPECT_GT(lionLoads, 0);
  EXPECT_GT(cheetahLoads, 0);
  EXPECT_EQ(violations, 0) << "an enclosure was served by two staff at once";
}

}  // namespace
