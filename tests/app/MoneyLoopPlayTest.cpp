// The savanna's money loop played through the real session from a built
// save: the truck stocks the shelf, the keeper feeds the lion, a visitor
// watches, waits out a poo, pays, and the keeper sweeps the money up.
#include <gtest/gtest.h>

#include <vector>

#include "agents/ThoughtBubbleController.h"
#include "agents/visitor/VisitorController.h"
#include "core/GameplayManager.h"
#include "data/ItemConfigGroup.h"
#include "data/VisitorConfigGroup.h"
#include "items/ItemContainer.h"
#include "items/PickupableItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/data/Prefab.h"
#include "player/ItemContainerInteractRegion.h"
#include "player/PlayerController.h"
#include "sites/CheckoutSite.h"
#include "sites/DeliveryTruck.h"
#include "sites/StorageSite.h"
#include "sites/ZooSite.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using platform::Vector3;
using Tamberlin::ThoughtBubbleController;
using Tamberlin::Visitor::VisitorController;
using Tamberlin::Visitor::VisitorStateType;

class MoneyLoopPlayTest : public testing_support::ZoneFixture {
 protected:
  template <class T>
  T* Get(std::string_view path) const {
    platform::GameObject* object = Find(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }
  ItemContainer& Hand() const { return *PlayerController::Current()->HandContainer(); }
  Vector3 RegionAt(std::string_view path) const { return PositionOf(path); }
  // Walks into a floor region and stays until `done` or `seconds` have passed.
  bool UseRegion(std::string_view path, const std::function<bool()>& done, float seconds = 6.0f) {
    if (!WalkTo(RegionAt(path), 25.0f)) return false;
    return StepUntil(static_cast<int>(seconds * 60.0f), done);
  }
};

TEST_F(MoneyLoopPlayTest, TruckKeeperLionVisitorCheckoutAndWalletWorkTogether) {
  platform::Random::InitState(15);
  testing_support::SaveBuilder save;
  save.InZone(0).ProgressLevel(6).TutorialFinished().Enclosure(1100, 1).Storage(ItemType::RedMeat, 1300);
  ASSERT_TRUE(LaunchZone(save));
  const float start = platform::Time::time();

  auto* shelf = Get<StorageSite>("MeatStorage");
  auto* lion = Get<ZooSite>("LionEnclosure");
  auto* checkout = Get<CheckoutSite>("Checkout");
  ASSERT_TRUE(shelf != nullptr && lion != nullptr && checkout != nullptr);
  ASSERT_TRUE(shelf->IsRegistered() && lion->IsRegistered() && checkout->IsRegistered());
  ASSERT_EQ(Hub()->CheckoutSite(), checkout);
  ASSERT_EQ(lion->AnimalCount(), 1);

  // Whatever the visitor does happens while the keeper works: record it.
  platform::Ref<VisitorController> visitor;
  float visitorSeen = -1.0f;
  bool sawPooEmote = false;
  int observeEntries = 0;
  VisitorStateType lastState = VisitorStateType::Idle;
  bool truckSeen = false;
  everyFrame = [&] {
    truckSeen = truckSeen || platform::FindObjectOfType<DeliveryTruck>() != nullptr;
    if (!visitor) {
      if (auto* found = platform::FindObjectOfType<VisitorController>()) {
        visitor = found;
        visitorSeen = platform::Time::time() - start;
      }
    }
    if (VisitorController* v = visitor.Get()) {
      if (v->CurrentStateType() == VisitorStateType::ObserveZooSite && lastState != VisitorStateType::ObserveZooSite)
        ++observeEntries;
      lastState = v->CurrentStateType();
    }
  };
  const auto step = [&](int frames, const std::function<bool()>& until) {
    return StepUntil(frames, [&] {
      everyFrame();
      return until();
    });
  };

  // The first truck comes at once and fills the shelf to capacity.
  ItemContainer& goods = *shelf->ItemContainer();
  ASSERT_TRUE(step(60 * 8, [&] { return goods.IsFull(); })) << "the truck stocks the shelf";
  EXPECT_EQ(goods.Count(), goods.Capacity());
  EXPECT_TRUE(truckSeen) << "by the delivery truck";

  // The keeper takes steaks and drops one into the trough.
  ItemContainer& trough = *lion->FoodContainer();
  ASSERT_TRUE(UseRegion("MeatStorage/Open/ContainerRegion", [&] { return Hand().Count() >= 1; }));
  ASSERT_TRUE(UseRegion("LionEnclosure/Open/TroughRegion", [&] { return trough.Count() >= 1; }))
      << "a steak goes into the trough";
  if (!Hand().IsEmpty()) {
    // What the trough had no room for goes in the bin, so the hands are free for the poo.
    ASSERT_TRUE(UseRegion("TrashBin/SinkRegion", [&] { return Hand().IsEmpty(); }));
  }

  // The first visitor appears five seconds in and comes to watch the lion.
  ASSERT_TRUE(step(60 * 20, [&] { return visitor && visitor->CurrentStateType() == VisitorStateType::ObserveZooSite; }));
  // The zone starts under the loading screen, which fades for half a second before play.
  EXPECT_GE(visitorSeen, 4.0f);
  EXPECT_LE(visitorSeen, 5.05f) << "the first visitor comes 5 s after the zone starts";

  // A poo makes it wait with the poo emote until the keeper picks it up.
  const ItemConfig* pooRecord = Hub()->Config().Item.GetItem(ItemType::Poo);
  ASSERT_NE(pooRecord, nullptr);
  platform::GameObject* pooObject = platform::Instantiate(pooRecord->ObjectPrefab);
  ASSERT_NE(pooObject, nullptr);
  auto* poo = pooObject->GetComponent<PickupableItem>();
  ASSERT_NE(poo, nullptr);
  const Vector3 pooAt = lion->PooCollectPoint()->position();
  pooObject->transform().SetPosition(pooAt);
  poo->SetPickupableState(true);  // as an animal drops it
  ASSERT_TRUE(lion->PooContainer()->AddItem(poo, ItemMoveOption::Snap));
  step(2, [] { return false; });
  ASSERT_TRUE(visitor);
  EXPECT_EQ(visitor->ThoughtBubble()->CurrentEmoji(),
            ThoughtBubbleController::EmoteEmoji(ThoughtBubbleController::EmoteType::Poo));
  sawPooEmote = true;
  everyFrame = nullptr;
  Stand(6.0f);  // longer than the whole visit would take
  ASSERT_TRUE(visitor);
  EXPECT_EQ(visitor->CurrentStateType(), VisitorStateType::ObserveZooSite) << "it waits while the poo lies there";
  everyFrame = [&] {
    if (VisitorController* v = visitor.Get()) lastState = v->CurrentStateType();
  };
  const platform::Ref<PickupableItem> pooRef(poo);
  ASSERT_TRUE(WalkTo(pooAt, 20.0f, 0.25f) || !pooRef || !lion->HasPoo());
  ASSERT_TRUE(StepUntil(60 * 3, [&] { return !lion->HasPoo(); })) << "the keeper picks the poo up";
  ASSERT_TRUE(visitor);
  EXPECT_EQ(visitor->ThoughtBubble()->CurrentEmoji(),
            ThoughtBubbleController::EmoteEmoji(ThoughtBubbleController::EmoteType::Love));

  // It finishes watching and pays at the booth exactly what its record says.
  // Later visitors pay too: the pile is read in the frame this one pays.
  ItemContainer& pile = *checkout->MoneyItemContainer();
  int pileBefore = pile.Count();
  ASSERT_TRUE(StepUntil(60 * 30, [&] {
    if (!visitor || visitor->PaidMoney() > 0) return true;
    pileBefore = pile.Count();
    return false;
  }));
  ASSERT_TRUE(visitor);
  const VisitorConfig& record = *visitor->Config();
  const VisitorConfigGroup& group = Hub()->Config().Visitor;
  const int expected = VisitorController::CalculateCheckoutMoney(
      record.ProfitMultiplier, lion->GetVisitFeeMultiplier() * static_cast<float>(visitor->VisitedZooSiteCount()),
      group.BaseTicketPrice, false, 1.0f, Hub()->CurrentZoneConfig()->IncomeMultipler);
  EXPECT_EQ(visitor->PaidMoney(), expected);
  EXPECT_EQ(visitor->VisitedZooSiteCount(), 1) << "the savanna has one open enclosure";
  EXPECT_EQ(observeEntries, 1);
  EXPECT_TRUE(sawPooEmote);

  const int perBundle = Hub()->CurrentZoneConfig()->MoneyAmountPerUnitItem;
  EXPECT_EQ(pile.Count() - pileBefore, (expected + perBundle - 1) / perBundle) << "in bundles of at most "
                                                                                << perBundle;

  // The keeper sweeps the pile: the wallet rises by this payment and what later
  // visitors added, and it is saved.
  Stand(1.0f);
  const int before = Hub()->Data().Money();
  ASSERT_TRUE(UseRegion("Checkout/MoneyPile/Region", [&] { return pile.IsEmpty(); }, 15.0f));
  const int swept = Hub()->Data().Money();
  EXPECT_GE(swept - before, expected);
  ASSERT_TRUE(Relaunch());
  EXPECT_EQ(Hub()->Data().Money(), swept) << "the swept money is saved";
}

}  // namespace
