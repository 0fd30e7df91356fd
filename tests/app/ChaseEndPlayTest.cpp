// The end of a thief chase in the real savanna: whatever floor region the
// keeper stands on when the thief is gone works again without a step off.
#include <gtest/gtest.h>

#include "core/GameplayManager.h"
#include "data/ItemType.h"
#include "items/ItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "player/PlayerController.h"
#include "sites/ZooSite.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

class ChaseEndPlayTest : public testing_support::ZoneFixture {
 protected:
  // The savanna as its guided start leaves it: the lion with one animal and the meat shelf.
  bool LaunchSavanna() {
    testing_support::SaveBuilder save;
    save.InZone(0).ProgressLevel(8).TutorialFinished().Enclosure(1100, 1).Storage(ItemType::RedMeat, 1300);
    return LaunchZone(save);
  }
  PlayerController& Keeper() const { return *PlayerController::Current(); }
};

TEST_F(ChaseEndPlayTest, AKeeperWhoRanOntoTheTroughInAChaseFeedsItStandingStillOnceTheThiefIsGone) {
  platform::Random::InitState(3);
  ASSERT_TRUE(LaunchSavanna());
  ItemContainer& hand = *Keeper().HandContainer();
  ASSERT_TRUE(WalkTo(PositionOf("MeatStorage/Open/ContainerRegion"), 25.0f));
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return hand.Count() >= 2; })) << "steaks from the shelf";
  const int carried = hand.Count();
  auto* lion = Find("LionEnclosure")->GetComponent<ZooSite>();
  ASSERT_NE(lion, nullptr);
  ItemContainer& trough = *lion->FoodContainer();
  const int before = trough.Count();
  ASSERT_FALSE(trough.IsFull()) << "room in the trough";

  // A thief shows up on the way; the keeper runs onto the trough's region and
  // stops there while the chase goes on: nothing is handed over.
  Hub()->OnThiefAppear();
  ASSERT_TRUE(Keeper().IsInThiefMode());
  ASSERT_TRUE(WalkTo(PositionOf("LionEnclosure/Open/TroughRegion"), 25.0f, 0.1f));
  Stand(1.0f);
  ASSERT_EQ(hand.Count(), carried) << "the steaks stay in the hands during the chase";
  ASSERT_EQ(trough.Count(), before);

  // The thief is caught; the keeper has not moved since.
  Hub()->OnThiefDestroyed();
  ASSERT_FALSE(Keeper().IsInThiefMode());
  Stand(3.0f);
  EXPECT_GT(trough.Count(), before) << "standing on the trough's region after the chase feeds it";
  EXPECT_LT(hand.Count(), carried);
}

}  // namespace
