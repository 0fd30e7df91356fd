// The lion enclosure of the savanna played through the real session: the
// keeper feeds the lion, sweeps up its poo, pays part of the second lion, and
// a restart keeps both. The lion at its trough is caught in a picture,
// zoo_lion_trough.png in the build folder, and hiding hungry in its cage,
// zoo_lion_hungry.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "agents/ThoughtBubbleController.h"
#include "agents/animal/AnimalController.h"
#include "core/GameplayManager.h"
#include "data/GameplayData.h"
#include "data/SiteStateData.h"
#include "items/Item.h"
#include "items/ItemContainer.h"
#include "items/PickupableItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Image.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiOverlay.h"
#include "player/PlayerController.h"
#include "player/UnlockInteractRegion.h"
#include "sites/ZooSite.h"
#include "support/ItemScene.h"
#include "support/OffscreenGl.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

using platform::Vector3;
using Tamberlin::Animal::AnimalController;
using Tamberlin::Animal::AnimalStateType;

namespace {

constexpr int ZooPlayLionID = 1100;

class ZooPlayTest : public testing_support::ZoneFixture {
 protected:
  ZooSite& Pen() const { return *Find("LionEnclosure")->GetComponent<ZooSite>(); }
  AnimalController& Lion() const { return *Pen().Animals().at(0).Get(); }
  ItemContainer& Hand() const { return *PlayerController::Current()->HandContainer(); }
  int Money() const { return Hub()->Data().Money(); }
  Tamberlin::Data::ZooSiteStateData& Record() const { return *Pen().ZooStateData(); }

  void HandMeat(int count) {
    for (int i = 0; i < count; ++i)
      Hand().AddItem(&testing_support::MakeKind(ItemType::RedMeat, PlayerTransform().position()));
    Step(2);
  }
  // Into the trough from the keeper's hands.
  void FeedTheLion() {
    ASSERT_TRUE(WalkTo(PositionOf("LionEnclosure/Open/TroughRegion"), 20.0f));
    ASSERT_TRUE(StepUntil(60 * 3, [&] { return Pen().FoodContainer()->Count() == 1; }))
        << "the meat lands in the trough";
  }

  void Picture(const std::string& name) {
    const testing_support::SessionPicture picture =
        testing_support::TakeSessionPicture(*engine, std::string(QUENBY_BINARY_DIR) + "/" + name);
    if (!picture.glAvailable) {
      std::printf("no GL here, no picture: %s\n", picture.error.c_str());
      return;
    }
    ASSERT_TRUE(picture.drawn) << picture.error;
    EXPECT_TRUE(picture.saved) << picture.error;
  }
};

TEST_F(ZooPlayTest, TheKeeperFeedsTheLionSweepsItsPooAndARestartKeepsTheLionAndThePartPayment) {
  testing_support::SaveBuilder save;
  save.Money(100).ProgressLevel(8).TutorialFinished().Enclosure(ZooPlayLionID, 1, testing_support::SaveBuilder::Open);
  ASSERT_TRUE(LaunchZone(save));
  ASSERT_EQ(Pen().AnimalCount(), 1);
  Stand(0.5f);
  EXPECT_EQ(Lion().State(), AnimalStateType::Idle);
  EXPECT_TRUE(Pen().IsSatisfying()) << "a lion out and no poo";
  EXPECT_EQ(Pen().FoodType(), ItemType::RedMeat);

  // One steak into the trough.
  HandMeat(1);
  FeedTheLion();
  EXPECT_TRUE(Hand().IsEmpty());

  // 100 of the second lion's 150 paid on its offer.
  ASSERT_NE(Pen().AnimalOfferRegion(), nullptr) << "level 8 offers the second lion";
  ASSERT_TRUE(WalkTo(Pen().AnimalOfferRegion()->transform().position(), 20.0f));
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return Money() == 0; })) << "the wallet drains into the price";
  EXPECT_EQ(Record().CurrentAnimalUnlockState.UnlockPrice, 50);
  ASSERT_TRUE(WalkTo(PositionOf("LionEnclosure/Open/PooCollectPoint"), 10.0f));

  // Poo comes on its timer (25 to 35 s) and spoils the visit until picked up.
  ASSERT_TRUE(StepUntil(60 * 40, [&] { return Pen().HasPoo(); }));
  Stand(0.1f);
  EXPECT_FALSE(Pen().IsSatisfying());
  Item* poo = nullptr;
  ASSERT_TRUE(Pen().PooContainer()->GetItem(poo));
  const Vector3 lying = poo->transform().position();
  // Walking over it picks it up: the walk may end as the poo jumps into the hands.
  WalkTo(lying, 10.0f, 0.2f);
  ASSERT_TRUE(StepUntil(60 * 2, [&] { return Hand().Count() >= 1; })) << "the keeper picks the poo up";
  const platform::Ref<Item> held(poo);
  ASSERT_NE(held.Get(), nullptr);
  EXPECT_FALSE(static_cast<PickupableItem*>(poo)->IsPickupable()) << "in the hands now";
  ASSERT_TRUE(StepUntil(60 * 2, [&] { return Pen().IsSatisfying() || Pen().HasPoo(); }));
  if (!Pen().HasPoo()) EXPECT_TRUE(Pen().IsSatisfying()) << "clean again";
  ASSERT_TRUE(WalkTo(PositionOf("TrashBin/SinkRegion"), 20.0f));
  EXPECT_TRUE(StepUntil(60 * 3, [&] { return Hand().IsEmpty(); })) << "the poo goes into the bin";

  // The lion eats the steak when its stamina runs out, then goes hungry at the empty trough.
  ASSERT_TRUE(StepUntil(60 * 40, [&] { return Lion().State() == AnimalStateType::Eat; }));
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return Lion().State() == AnimalStateType::Idle; }));
  EXPECT_TRUE(Pen().FoodContainer()->IsEmpty());
  ASSERT_TRUE(StepUntil(60 * 75, [&] { return Lion().State() == AnimalStateType::Hungry; }));
  EXPECT_FALSE(Lion().IsShown()) << "in its cage";
  EXPECT_FALSE(Pen().IsSomeAnimalVisible());
  EXPECT_TRUE(Pen().cageThoughtBubbleController->IsVisible()) << "the hungry bubble over the pen";
  Stand(1.2f);  // faded in
  Picture("zoo_lion_hungry.png");

  // Food brings it out within two seconds.
  HandMeat(1);
  FeedTheLion();
  const float fed = platform::Time::time();
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return Lion().State() == AnimalStateType::Eat; }));
  EXPECT_LE(platform::Time::time() - fed, 2.0f + 3.0f / 60.0f);
  EXPECT_TRUE(Lion().IsShown());
  Stand(1.2f);
  EXPECT_FALSE(Pen().cageThoughtBubbleController->IsVisible()) << "the bubble fades once the lion is out";
  platform::Ref<platform::Transform> eatPoint;
  platform::Ref<platform::Transform> foodPoint;
  ASSERT_TRUE(Pen().GetEatPoint(0, eatPoint, foodPoint));
  ASSERT_TRUE(StepUntil(60 * 6, [&] {
    return glm::distance(Lion().transform().position(), eatPoint->position()) < 0.05f;
  })) << "the lion reaches its place at the trough";
  Stand(0.8f);
  Picture("zoo_lion_trough.png");

  // A restart keeps the lion and what was paid towards the second one.
  ASSERT_TRUE(Relaunch());
  ASSERT_EQ(Pen().AnimalCount(), 1);
  EXPECT_EQ(Record().AnimalCount, 1);
  EXPECT_EQ(Record().CurrentAnimalUnlockState.UnlockPrice, 50);
  ASSERT_NE(Pen().AnimalOfferRegion(), nullptr);
  auto* offer = Pen().AnimalOfferRegion()->GetComponent<UnlockInteractRegion>();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(offer->PriceInMoney(), 50);
}

}  // namespace
