// The guided start of the savanna played through the real session from a
// fresh data folder: the keeper follows the pointer from the lion site to the
// poo in the bin, and restarts on the way pick the chain up where it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "agents/animal/AnimalController.h"
#include "agents/visitor/VisitorController.h"
#include "core/GameplayManager.h"
#include "data/GameplayData.h"
#include "data/ItemType.h"
#include "items/Item.h"
#include "items/ItemContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "player/ATMRegion.h"
#include "player/ActionInteractRegion.h"
#include "player/PlayerController.h"
#include "progression/GuideManager.h"
#include "progression/TutorialManager.h"
#include "sites/CheckoutSite.h"
#include "sites/DeliveryTruck.h"
#include "sites/ZooSite.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

using platform::Vector3;

namespace {

class TutorialPlayTest : public testing_support::ZoneFixture {
 protected:
  TutorialManager* Tutorial() const { return platform::FindObjectOfType<TutorialManager>(); }
  int Level() const { return Hub()->Data().UnlockProgressLevel; }
  int Money() const { return Hub()->Data().Money(); }
  ZooSite& Lion() const { return *Find("LionEnclosure")->GetComponent<ZooSite>(); }
  ItemContainer& Hand() const { return *PlayerController::Current()->HandContainer(); }
  ItemContainer& CheckoutMoney() const { return *Find("Checkout")->GetComponent<CheckoutSite>()->MoneyItemContainer(); }
  platform::GameObject* Pointer() const { return Find("Guide/Pointer"); }
  bool PointerShown() const { return Pointer() != nullptr && Pointer()->activeInHierarchy(); }
  // The pointer stands over `spot` (its root sits on the spot; the arrow hovers above).
  ::testing::AssertionResult PointerOver(const Vector3& spot) const {
    if (!PointerShown()) return ::testing::AssertionFailure() << "the pointer is hidden";
    const Vector3 at = Pointer()->transform().position();
    if (glm::distance(at, spot) > 0.01f)
      return ::testing::AssertionFailure()
             << "the pointer is at " << at.x << ", " << at.z << " not " << spot.x << ", " << spot.z;
    return ::testing::AssertionSuccess();
  }
  static int Visitors() {
    return static_cast<int>(platform::FindObjectsOfType<Tamberlin::Visitor::VisitorController>().size());
  }
  static int Trucks() { return static_cast<int>(platform::FindObjectsOfType<DeliveryTruck>().size()); }

  // Stands on an unlock region until the level moves past `level`, then
  // steps back onto the path, off every region.
  void PayAt(const Vector3& region, int level) {
    ASSERT_TRUE(WalkTo(region, 25.0f)) << "to the unlock region of level " << level;
    ASSERT_TRUE(StepUntil(60 * 15, [&] { return Level() > level; })) << "paying opens level " << level;
    ASSERT_TRUE(WalkTo({0.0f, 0.0f, region.z}, 10.0f)) << "back on the path";
  }

  // The pointer shows after its delay over the step's spot.
  void ExpectPointerAfterDelay(const Vector3& spot, float delay) {
    Stand(delay + 0.1f);
    EXPECT_TRUE(PointerOver(spot));
  }
};

TEST_F(TutorialPlayTest, AFirstLaunchIsLedFromTheLionSiteToThePooInTheBinAndTheGuideThenLeaves) {
  ASSERT_TRUE(Launch()) << "a fresh data folder starts the savanna";
  ASSERT_NE(Tutorial(), nullptr);
  EXPECT_EQ(Money(), 30) << "the starting grant";
  EXPECT_EQ(Level(), 1);
  EXPECT_FALSE(PointerShown()) << "the pointer waits a moment";
  ExpectPointerAfterDelay(PositionOf("Tutorial/LionSite"), TutorialManager::PointerDelay);
  // The lion site's own camera glide ends meanwhile; the pointer stays.
  ASSERT_TRUE(StepUntil(60 * 6, [] { return !GuideManager::Instance()->HasActiveFocusSession(); }));
  EXPECT_TRUE(PointerOver(PositionOf("Tutorial/LionSite"))) << "still there once the camera is back";

  // The lion site, then its first animal.
  PayAt(PositionOf("LionEnclosure/UnlockRegion"), 1);
  EXPECT_EQ(Level(), 2);
  EXPECT_EQ(Money(), 10);
  ExpectPointerAfterDelay(PositionOf("Tutorial/LionAnimal"), TutorialManager::PointerDelay);
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return Lion().AnimalOfferRegion() != nullptr; })) << "the lion is offered";
  EXPECT_LT(glm::distance(Lion().AnimalOfferRegion()->transform().position(), PositionOf("Tutorial/LionAnimal")), 0.5f)
      << "the pointer marks the animal offer";
  PayAt(Lion().AnimalOfferRegion()->transform().position(), 2);
  EXPECT_EQ(Level(), 3);
  const float lionCameAt = platform::Time::time();
  EXPECT_EQ(Lion().AnimalCount(), 1) << "a lion";
  EXPECT_EQ(Visitors(), 1) << "and one visitor to watch it";
  ExpectPointerAfterDelay(PositionOf("Tutorial/ATM"), TutorialManager::AtmPointerDelay);

  // The ATM's free 100: claiming it takes the pointer away.
  ATMRegion& atm = *Find("ATM")->GetComponent<ATMRegion>();
  ASSERT_EQ(atm.State(), ATMRegion::OfferState::FreeOffer);
  EXPECT_EQ(atm.MoneyAmount(), 100);
  ASSERT_TRUE(WalkTo(atm.actionInteractRegion->transform().position(), 20.0f));
  ASSERT_TRUE(StepUntil(60 * 8, [&] { return Money() == 100; })) << "the free 100 is credited";
  EXPECT_FALSE(PointerShown()) << "the ATM pointer goes once it is used";
  ASSERT_TRUE(WalkTo({0.0f, 0.0f, -16.0f}, 10.0f));

  // The visitor watches the lion and pays: the pointer moves to the checkout.
  // Nobody sweeps poo or feeds the lion yet, so the shipped lion timings must
  // carry the visit: paid before the first poo or hunger could spoil it.
  const Tamberlin::Animal::AnimalController& lion = *Lion().Animals().at(0).Get();
  const float firstPooAt = std::min(lion.Config().PooReleaseDurationMinMax.x, lion.Config().PooReleaseDurationMinMax.y);
  bool lionHid = false;
  ASSERT_TRUE(StepUntil(60 * 90, [&] {
    lionHid = lionHid || !Lion().IsSomeAnimalVisible();
    return Level() == 4;
  })) << "the visitor pays at the checkout";
  EXPECT_LT(platform::Time::time() - lionCameAt, std::min(firstPooAt, lion.Config().StaminaDuration))
      << "the visitor step never waits on poo or a hungry lion";
  EXPECT_FALSE(lionHid) << "the lion stayed out for the visitor";
  RecordProperty("VisitorStepSeconds", std::to_string(platform::Time::time() - lionCameAt));
  EXPECT_FALSE(CheckoutMoney().IsEmpty());
  ExpectPointerAfterDelay(Find("Checkout")->GetComponent<CheckoutSite>()->GetTargetIndicatorShowPoint().position(),
                          TutorialManager::PointerDelay);
  ASSERT_TRUE(WalkTo(PositionOf("Checkout/MoneyPile/Region"), 25.0f));
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return Level() == 5; })) << "sweeping the pile";
  ExpectPointerAfterDelay(PositionOf("Tutorial/Storage"), TutorialManager::PointerDelay);

  // The storage: the truck comes, then poo into the bin ends the tutorial.
  ASSERT_GE(Money(), 50) << "the ATM and the visitor paid for the storage";
  PayAt(PositionOf("MeatStorage/UnlockRegion"), 5);
  EXPECT_EQ(Level(), 7) << "the truck step moves on by itself";
  EXPECT_EQ(Trucks(), 1) << "one truck on the route";
  EXPECT_FALSE(PointerShown()) << "nothing to point at until poo is picked up";

  ASSERT_TRUE(WalkTo(PositionOf("LionEnclosure/Open/PooCollectPoint"), 20.0f));
  ASSERT_TRUE(StepUntil(60 * 60, [&] { return Lion().HasPoo(); }));
  Item* poo = nullptr;
  ASSERT_TRUE(Lion().PooContainer()->GetItem(poo));
  WalkTo(poo->transform().position(), 10.0f, 0.2f);
  ASSERT_TRUE(StepUntil(60 * 2, [&] { return Hand().ContainsItem(ItemType::Poo); })) << "the poo in the hands";
  ExpectPointerAfterDelay(Find("TrashBin")->GetComponent<Site>()->GetTargetIndicatorShowPoint().position(),
                          TutorialManager::PointerDelay);
  ASSERT_TRUE(WalkTo(PositionOf("TrashBin/SinkRegion"), 20.0f));
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return Level() == 8; })) << "the poo goes into the bin";
  Step(2);
  EXPECT_TRUE(Hub()->Data().TutorialFinished);
  EXPECT_EQ(Tutorial(), nullptr) << "the tutorial is gone";
  EXPECT_FALSE(PointerShown());

  // A restart keeps it finished: no tutorial, no grant.
  const int money = Money();
  ASSERT_TRUE(Relaunch());
  EXPECT_EQ(Tutorial(), nullptr);
  EXPECT_EQ(Money(), money);
  EXPECT_EQ(Level(), 8);
}

// Restarts on the way: the step is only the saved level, so a new launch
// picks the chain up there.
TEST_F(TutorialPlayTest, ARunRestartedAtTheVisitorAndTheCheckoutStepsResumesThere) {
  ASSERT_TRUE(Launch());
  PayAt(PositionOf("LionEnclosure/UnlockRegion"), 1);
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return Lion().AnimalOfferRegion() != nullptr; }));
  PayAt(Lion().AnimalOfferRegion()->transform().position(), 2);
  ASSERT_EQ(Level(), 3);
  ASSERT_EQ(Visitors(), 1);

  // Quit at level 3 before the visitor paid: the next start sends one again.
  ASSERT_TRUE(Relaunch());
  ASSERT_NE(Tutorial(), nullptr);
  EXPECT_EQ(Level(), 3);
  EXPECT_EQ(Money(), 0) << "no second grant";
  EXPECT_EQ(Lion().AnimalCount(), 1);
  EXPECT_EQ(Visitors(), 1) << "a visitor is sent again";
  ExpectPointerAfterDelay(PositionOf("Tutorial/ATM"), TutorialManager::AtmPointerDelay);
  ASSERT_TRUE(StepUntil(60 * 90, [&] { return Level() == 4; })) << "and pays";
  ASSERT_FALSE(CheckoutMoney().IsEmpty());

  // Quit at level 4 with money on the pile: bundles on the pile are not
  // kept, so the sweeping step has nothing to sweep and moves on.
  ASSERT_TRUE(Relaunch());
  ASSERT_NE(Tutorial(), nullptr);
  EXPECT_TRUE(CheckoutMoney().IsEmpty());
  EXPECT_EQ(Level(), 5);
  ExpectPointerAfterDelay(PositionOf("Tutorial/Storage"), TutorialManager::PointerDelay);
}

// The truck step at a start: the schedule's first truck and the tutorial's
// would leave in the same frame on the one route.
TEST_F(TutorialPlayTest, AStartAtTheTruckStepSendsOneTruckAndMovesOn) {
  testing_support::SaveBuilder save;
  save.Money(40).ProgressLevel(6).Enclosure(1100, 1).Storage(ItemType::RedMeat, 1300);
  ASSERT_TRUE(LaunchZone(save));
  ASSERT_NE(Tutorial(), nullptr);
  EXPECT_EQ(Level(), 7);
  Step(2);
  EXPECT_EQ(Hub()->DeliveryTrucksSent(), 1);
  EXPECT_EQ(Trucks(), 1) << "one truck on the route";
  EXPECT_FALSE(PointerShown()) << "the next pointer waits for poo in the hands";
}

// Pointer ids: a step that ends hides only its own pointer.
TEST_F(TutorialPlayTest, HidingAnOlderPointerLeavesTheNewerOneUp) {
  ASSERT_TRUE(Launch());
  TutorialManager& tutorial = *Tutorial();
  platform::Transform& lion = Find("Tutorial/LionSite")->transform();
  platform::Transform& storage = Find("Tutorial/Storage")->transform();
  const int older = tutorial.ShowTutorial(lion, 0.2f);
  const int newer = tutorial.ShowTutorial(storage, 0.2f);
  EXPECT_EQ(newer, older + 1);
  Stand(0.3f);
  EXPECT_TRUE(PointerOver(storage.position())) << "only the newer pointer shows";
  tutorial.HideTutorial(older);
  EXPECT_TRUE(PointerOver(storage.position())) << "an older id leaves it up";
  tutorial.HideTutorial(newer);
  EXPECT_FALSE(PointerShown());

  // A pointer hidden before its delay never shows.
  const int pending = tutorial.ShowTutorial(lion, 0.5f);
  Stand(0.2f);
  tutorial.HideTutorial(pending);
  Stand(0.5f);
  EXPECT_FALSE(PointerShown());
}

}  // namespace
