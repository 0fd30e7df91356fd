// Play tests of the staff upgrade and hire regions, the cashier and the
// fisher through the real session in the real zones.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "agents/staff/StaffController.h"
#include "agents/staff/cashier/CashierStaffController.h"
#include "agents/staff/fisher/FisherStaffController.h"
#include "core/GameplayManager.h"
#include "core/ICheckoutSite.h"
#include "data/AgentStateData.h"
#include "data/GameplayData.h"
#include "data/PlayerConfig.h"
#include "data/StaffConfigGroup.h"
#include "data/UpgradeState.h"
#include "items/Item.h"
#include "items/ItemContainer.h"
#include "platform/core/GameObject.h"
#include "platform/data/EnumNames.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/ui/Text.h"
#include "player/ActionInteractRegion.h"
#include "player/PlayerController.h"
#include "player/PlayerHandCapacityUpgradeRegion.h"
#include "player/StaffHandCapacityUpgradeRegion.h"
#include "player/StaffMovementSpeedUpgradeRegion.h"
#include "player/TemporaryHireStaffRegion.h"
#include "player/UnlockInteractRegion.h"
#include "sites/FishingSite.h"
#include "sites/StaffSite.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using platform::Vector3;
using Tamberlin::Staff::StaffController;
using Tamberlin::Staff::Cashier::CashierStaffController;
using Tamberlin::Staff::Cashier::CashierStaffStateType;
using Tamberlin::Staff::Fisher::FisherStaffController;
using Tamberlin::Staff::Fisher::FisherStaffStateType;

// Plays upgrades, lent staff, the cashier and the fisher in a running zone and compares the
// outcome with the zone's own tables. A test fills a SaveBuilder, launches it, moves the keeper
// onto a floor region and steps frames until the state changes. StaffRegionsPlayTest holds the
// lookups, and two parameterised suites inherit them: one for when an upgrade region sells, one
// for what each zone places. Waits are counted in frames, so Fps * 8 is 480 frames or eight
// seconds of play. Pointers into the zone have to be looked up again after Relaunch.
constexpr int Fps = 60;

class StaffRegionsPlayTest : public testing_support::ZoneFixture {
 protected:
  // Searches the object and its children, inactive ones included, so "StaffCashier" also reaches
  // the hire region deeper under the room, and a region that is not selling is still found. A
  // missing path records a failure but does not stop the test: the caller gets null and has to
  // assert on it.
  template <class T>
  T* ComponentAt(std::string_view path) const {
    platform::GameObject* object = Find(path);
    EXPECT_NE(object, nullptr) << "the zone has no " << path;
    return object != nullptr ? object->GetComponentInChildren<T>(true) : nullptr;
  }
  StaffSite* Room(std::string_view path) const { return ComponentAt<StaffSite>(path); }
  // Fetched through Hub on each call instead of being kept, so a call after Relaunch reads the
  // session then running.
  Tamberlin::Data::StaffStateData& ZoneStaff() const { return *Hub()->Data().GetStaffStateForZone(Hub()->ZoneID()); }
  // Picks the table by zone ID, so zone 0 uses entry 0. FloatValueAtLevel(0) is the speed before
  // any upgrade, while PriceAtLevel(n) is the cost of reaching level n, so staff at level 0 owe
  // PriceAtLevel(1).
  const FloatUpgradeConfig& SpeedTable() const {
    return Hub()->Config().Staff.UpgradeConfigsByZone[static_cast<size_t>(Hub()->ZoneID())].MovementSpeedUpgradeConfig;
  }
  // Everyone the feed, clean-poo and cashier rooms have spawned.
  std::vector<StaffController*> ZoneZeroStaff() const {
    std::vector<StaffController*> all;
    for (std::string_view room : {"StaffFeed", "StaffCleanPoo", "StaffCashier"}) {
      // A missing room is reported by ComponentAt and then skipped, so callers check the size of
      // the result. Lent staff are not in StaffControllers and so do not appear here.
      if (StaffSite* site = Room(room)) {
        for (StaffController* member : site->StaffControllers()) all.push_back(member);
      }
    }
    return all;
  }
  // Walks off anything the keeper stands on, to the open floor by the gate.
  void WalkAway() { ASSERT_TRUE(WalkTo(Vector3(0.0f, 0.0f, -16.0f), 25.0f)); }
};

// The level is paid in two visits with a restart between them. If the price were 250, the first
// visit would take 100, the restarted region would ask for 150, and level 1 would come only once
// that was paid.
TEST_F(StaffRegionsPlayTest, AStaffSpeedLevelPaidInPartSurvivesARestartAndWhenPaidOffSpeedsTheStaffUpAtOnce) {
  testing_support::SaveBuilder save;
  save.InZone(0).ProgressLevel(19).TutorialFinished().Money(100);
  save.StaffRoom(StaffType::Feed, 1600, 1).StaffRoom(StaffType::CleanPoo, 1601, 1).StaffRoom(StaffType::Cashier, 1603, 1);
  ASSERT_TRUE(LaunchZone(save));
  auto* region = ComponentAt<StaffMovementSpeedUpgradeRegion>("StaffSpeedUpgrade");
  ASSERT_NE(region, nullptr);
  ASSERT_TRUE(StepUntil(Fps, [&] { return region->IsSelling(); })) << "level 19 passes the first level's gate";
  std::vector<StaffController*> staff = ZoneZeroStaff();
  ASSERT_EQ(staff.size(), 3u) << "a feeder, a cleaner and a cashier";
  const int firstPrice = SpeedTable().PriceAtLevel(1);
  // At 100 or less the first visit would pay the level off, and no part payment would be left to
  // carry over the restart.
  ASSERT_GT(firstPrice, 100) << "the wallet pays only part of the price";
  for (StaffController* member : staff) EXPECT_FLOAT_EQ(member->CurrentMovementSpeed(), SpeedTable().FloatValueAtLevel(0));

  // All 100 go into the price, then the payment stalls.
  ASSERT_TRUE(WalkTo(region->transform().position(), 40.0f));
  ASSERT_TRUE(StepUntil(Fps * 8, [&] { return Hub()->Data().Money() == 0; }));
  // One more second on the region with an empty wallet: the level has to stay at 0 and the debt
  // has to stop at firstPrice - 100.
  Stand(1.0f);
  EXPECT_EQ(ZoneStaff().MovementSpeedUpgradeState->CurrentUpgradeLevel, 0);
  EXPECT_EQ(ZoneStaff().MovementSpeedUpgradeState->NextUpgradePrice, firstPrice - 100);
  WalkAway();

  ASSERT_TRUE(Relaunch());
  EXPECT_EQ(ZoneStaff().MovementSpeedUpgradeState->NextUpgradePrice, firstPrice - 100) << "the part payment was saved";
  // The region and the staff found earlier belong to the session that has ended, so both are
  // looked up anew before use.
  region = ComponentAt<StaffMovementSpeedUpgradeRegion>("StaffSpeedUpgrade");
  ASSERT_NE(region, nullptr);
  ASSERT_TRUE(StepUntil(Fps, [&] { return region->IsSelling(); }));
  EXPECT_EQ(region->unlockInteractRegion->PriceInMoney(), firstPrice - 100) << "the region asks only for the rest";
  staff = ZoneZeroStaff();
  ASSERT_EQ(staff.size(), 3u);

  Hub()->Data().AddMoney(1000);
  // Read after the gift of 1000, so the difference at the end is just what the region took.
  const int before = Hub()->Data().Money();
  ASSERT_TRUE(WalkTo(region->transform().position(), 40.0f));
  ASSERT_TRUE(StepUntil(Fps * 8, [&] { return ZoneStaff().MovementSpeedUpgradeState->CurrentUpgradeLevel == 1; }));
  // The same frame: no staff member waits for anything to hear the new level.
  for (StaffController* member : staff) {
    SCOPED_TRACE(platform::EnumName(member->Type()));
    EXPECT_FLOAT_EQ(member->CurrentMovementSpeed(), SpeedTable().FloatValueAtLevel(1));
    // The agent is what moves the member through the zone, so the new speed has to reach it as
    // well as the controller's own figure.
    EXPECT_FLOAT_EQ(member->Agent()->speed(), SpeedTable().FloatValueAtLevel(1));
  }
  EXPECT_EQ(before - Hub()->Data().Money(), firstPrice - 100) << "the rest, not the whole price, was paid";
  // With the level paid off, the state holds the full price of level 2, with nothing carried over
  // from the part payments.
  EXPECT_EQ(ZoneStaff().MovementSpeedUpgradeState->NextUpgradePrice, SpeedTable().PriceAtLevel(2));
}

TEST_F(StaffRegionsPlayTest, ATemporaryCashierSweepsTheCheckoutOnItsIntervalAndLeavesWhenItsTimeRunsOut) {
  testing_support::SaveBuilder save;
  // The room has 0 cashiers of its own, so the sweeps counted below can come only from the lent
  // one.
  save.InZone(0).ProgressLevel(19).TutorialFinished().StaffRoom(StaffType::Cashier, 1603, 0);
  ASSERT_TRUE(LaunchZone(save));
  // Thieves come from level 7 and this test outlasts their first wait: a
  // chase would keep the keeper off the hire region, so none gets far.
  everyFrame = [this] {
    if (platform::GameObject* thief = Hub()->CurrentActiveThief()) platform::Destroy(*thief);
  };
  auto* hire = ComponentAt<TemporaryHireStaffRegion>("StaffCashier");
  ASSERT_NE(hire, nullptr);
  ASSERT_TRUE(StepUntil(Fps * 4, [&] { return hire->Staff() != nullptr; })) << "the lent cashier appears";
  auto* cashier = dynamic_cast<CashierStaffController*>(hire->Staff());
  ASSERT_NE(cashier, nullptr);
  // The cashier may still count as on duty when it appears, so it gets up to five seconds to
  // settle into standby before the off-duty checks.
  ASSERT_TRUE(StepUntil(Fps * 5, [&] { return !cashier->IsOnDuty(); })) << "it waits off duty";
  EXPECT_TRUE(hire->IsOffering());
  EXPECT_EQ(cashier->SweepCount(), 0);
  EXPECT_EQ(hire->hireTimerText->text(), "03:00");

  ICheckoutSite* checkout = Hub()->CheckoutSite();
  ASSERT_NE(checkout, nullptr);
  checkout->AddMoney(40);
  Stand(1.0f);
  // The money has lain there for a second untouched by the off-duty cashier, and it gives the
  // first sweep something to take.
  ASSERT_FALSE(checkout->MoneyItemContainer()->IsEmpty());

  // The advert (off in tests) pays at once.
  ASSERT_TRUE(WalkTo(hire->actionInteractRegion->transform().position(), 40.0f));
  ASSERT_TRUE(StepUntil(Fps * 4, [&] { return hire->IsHired(); }));
  // Read in the frame the hire is seen, ahead of the first sweep half a second later, so the rise
  // checked after the walk includes that sweep.
  const int money = Hub()->Data().Money();
  EXPECT_TRUE(cashier->IsOnDuty());
  WalkAway();
  EXPECT_GT(Hub()->Data().Money(), money) << "the first sweep comes half a second after starting";
  EXPECT_TRUE(checkout->MoneyItemContainer()->IsEmpty());
  // The walk may last up to 25 s and more than one sweep can fall into it, so the count is taken
  // as a new base and not assumed to be 1.
  const int sweeps = cashier->SweepCount();
  EXPECT_GE(sweeps, 1);

  // The next sweep waits the whole interval.
  const float interval = cashier->CollectionMoneyInterval();
  checkout->AddMoney(30);
  const int beforeSecond = Hub()->Data().Money();
  // With an interval of 10 s, for example, the count must not move in the first 5 s and must go up
  // by exactly one in the 5.5 s after that. The extra half second keeps the check from landing
  // right on the sweep.
  Stand(interval * 0.5f);
  EXPECT_EQ(cashier->SweepCount(), sweeps);
  EXPECT_EQ(Hub()->Data().Money(), beforeSecond);
  Stand(interval * 0.5f + 0.5f);
  EXPECT_EQ(cashier->SweepCount(), sweeps + 1);
  EXPECT_GT(Hub()->Data().Money(), beforeSecond);
  EXPECT_NE(hire->hireTimerText->text(), "03:00") << "the countdown runs";

  // Cut the hire short: the cashier walks back, goes off duty and the region offers again.
  cashier->TemporaryHireTimer = 2.0f;
  // Two seconds are left on the timer. The rest of the 30 s is for the walk back, because the
  // cashier has to be at its standby point by the time the region offers again.
  ASSERT_TRUE(StepUntil(Fps * 30, [&] { return hire->IsOffering(); }));
  EXPECT_FALSE(cashier->IsOnDuty());
  EXPECT_TRUE(cashier->IsTemporaryHireSessionExpired);
  EXPECT_LT(glm::distance(cashier->transform().position(), cashier->StandbyStopPoint()->position()), 0.6f);
  EXPECT_EQ(hire->hireTimerText->text(), "03:00");
  const int offDuty = cashier->SweepCount();
  checkout->AddMoney(20);
  // Longer than one whole interval, so a cashier still at work would have swept within it.
  Stand(interval + 1.0f);
  EXPECT_EQ(cashier->SweepCount(), offDuty) << "off duty it sweeps nothing";

  ASSERT_TRUE(WalkTo(hire->actionInteractRegion->transform().position(), 40.0f));
  EXPECT_TRUE(StepUntil(Fps * 4, [&] { return hire->IsHired(); })) << "the region hires again";
}

TEST_F(StaffRegionsPlayTest, AFisherInTheMarineZoneFishesAtThePierAndItsCatchFillsThePiersBasket) {
  testing_support::SaveBuilder save;
  save.InZone(2).UnlockZone(1).ProgressLevel(48).TutorialFinished().FishingSite(3800).StaffRoom(StaffType::Fisher,
                                                                                                   3604, 1);
  ASSERT_TRUE(LaunchZone(save));
  std::vector<StaffController*> staff = Room("StaffFisher")->StaffControllers();
  ASSERT_EQ(staff.size(), 1u);
  auto* fisher = dynamic_cast<FisherStaffController*>(staff.front());
  ASSERT_NE(fisher, nullptr);
  auto* pier = ComponentAt<FishingSite>("FishingPier");
  ASSERT_NE(pier, nullptr);
  ItemContainer& basket = *pier->ItemContainer();

  // The task comes before the walk: the pier is marked as assigned while the fisher is still on
  // its way, and CurrentFisher is checked only after it has arrived.
  ASSERT_TRUE(StepUntil(Fps * 3, [&] { return fisher->CurrentTask() != nullptr; })) << "the free pier is offered";
  EXPECT_TRUE(pier->FishingTaskAssigned);
  ASSERT_TRUE(StepUntil(Fps * 40, [&] { return fisher->CurrentStateType() == FisherStaffStateType::Fishing; }))
      << "it walks to the pier";
  // The pier holds whoever fishes there, staff or keeper, as an IFisherman, so the fisher is cast
  // to that interface before the pointers are compared.
  EXPECT_EQ(pier->CurrentFisher(), static_cast<Tamberlin::IFisherman*>(fisher));
  EXPECT_TRUE(fisher->IsFishingMode());
  ASSERT_TRUE(StepUntil(Fps * 30, [&] { return basket.Count() >= 2; })) << "fish land in the pier's basket";

  // A full basket ends the shift after it stayed full a moment; the pier is free again.
  ASSERT_TRUE(StepUntil(Fps * 120, [&] { return basket.IsFull(); }));
  // Checked in the very frame the basket is found full. The shift has to end only after that,
  // within the next three seconds.
  EXPECT_EQ(fisher->CurrentStateType(), FisherStaffStateType::Fishing) << "not before the basket settled";
  ASSERT_TRUE(StepUntil(Fps * 3, [&] { return fisher->CurrentStateType() == FisherStaffStateType::Idle; }));
  EXPECT_EQ(fisher->CurrentTask(), nullptr);
  EXPECT_FALSE(pier->FishingTaskAssigned);
  EXPECT_EQ(pier->CurrentFisher(), nullptr);
  EXPECT_FALSE(fisher->IsFishingMode());
  EXPECT_EQ(basket.Count(), basket.Capacity()) << "the catch stays for whoever fetches it";
}

}  // namespace

namespace {

using testing_support::SaveBuilder;

// Which upgrade region a saved level and progress leave on the floor.
struct UpgradeGateCase {
  // Becomes the last part of the test's name, so it has to be unique and made of letters and
  // digits.
  const char* name;
  // Used twice: as the path given to Find and as the key by which StateOf picks the saved state.
  const char* region;
  int savedLevel;  // of the region's upgrade state
  // Compared with the gate of the level after savedLevel, not with that of savedLevel itself.
  int progress;
  // False once no level is left to buy. The test then ends before it looks at selling.
  bool exists;
  // False with exists true means the region is in the zone, but its price and label are hidden.
  bool selling;
};

// GoogleTest finds this by argument lookup and prints the case's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const UpgradeGateCase& c, std::ostream* out) { *out << c.name; }

// Inherits the helpers of StaffRegionsPlayTest but does not run its tests again, since GoogleTest
// ties those to the fixture named in TEST_F.
class UpgradeRegionGateTest : public StaffRegionsPlayTest, public testing::WithParamInterface<UpgradeGateCase> {};

// Returns a reference into the save, so the caller's change is part of what gets launched. A name
// that matches neither comparison gets the speed state, so a new kind of region needs its own
// branch here. Zone 0 is fixed to match the InZone(0) of the test.
Tamberlin::Data::UpgradeState& StateOf(SaveBuilder& save, std::string_view region) {
  Tamberlin::Data::GameplayData& data = save.Gameplay();
  if (region == "PlayerUpgrade") return *data.playerData->HandCapacityUpgradeState;
  auto& staff = *data.GetStaffStateForZone(0);
  return region == "StaffHandUpgrade" ? *staff.HandCapacityUpgradeState : *staff.MovementSpeedUpgradeState;
}

// A keeper at level 1 with progress 11 shows the rule: the first gate, 10, is passed, but the next
// level needs 12, so the region exists without selling. At level 5 no next level is left and the
// region is gone.
TEST_P(UpgradeRegionGateTest, ShowsOnlyWhenTheNextLevelsRequirementIsMetAndGoesAwayAfterTheLastLevel) {
  const UpgradeGateCase& c = GetParam();
  SaveBuilder save;
  save.InZone(0).ProgressLevel(c.progress).TutorialFinished();
  StateOf(save, c.region).CurrentUpgradeLevel = c.savedLevel;
  ASSERT_TRUE(LaunchZone(save));
  Step(2);
  platform::GameObject* object = Find(c.region);
  ASSERT_EQ(object != nullptr, c.exists);
  // Null gets this far only when the case expects no region, so the test ends here as passed.
  if (object == nullptr) return;
  auto* region = object->GetComponent<UpgradeRegion>();
  ASSERT_NE(region, nullptr);
  EXPECT_EQ(region->IsSelling(), c.selling);
  // The region object itself stays in the zone while it waits for its gate. Only its interact part
  // and its label are switched, and both have to agree with IsSelling.
  EXPECT_EQ(region->unlockInteractRegion->gameObject().activeSelf(), c.selling);
  ASSERT_NE(region->labelRoot.Get(), nullptr);
  EXPECT_EQ(region->labelRoot->activeSelf(), c.selling) << "the label shows with the price";
}

// Zone 0's gates: keeper hands 10, 12, 14, 16, 18; staff hands 13, 15, 17, 19; staff speed 14, 16, 18, 20.
const UpgradeGateCase UpgradeGateCases[] = {
    {"KeeperBelowItsFirstGate", "PlayerUpgrade", 0, 9, true, false},
    {"KeeperAtItsFirstGate", "PlayerUpgrade", 0, 10, true, true},
    {"KeeperSecondLevelWaitsForItsOwnGate", "PlayerUpgrade", 1, 11, true, false},
    {"KeeperAtTheLastLevel", "PlayerUpgrade", 5, 20, false, false},
    {"StaffHandsBelowTheFeedRoom", "StaffHandUpgrade", 0, 12, true, false},
    {"StaffHandsAtTheFeedRoom", "StaffHandUpgrade", 0, 13, true, true},
    {"StaffSpeedAtThirdGate", "StaffSpeedUpgrade", 2, 18, true, true},
    {"StaffSpeedAtTheLastLevel", "StaffSpeedUpgrade", 4, 20, false, false},
    // A save made with longer tables: past the end is treated as the last level.
    {"StaffSpeedPastTheTable", "StaffSpeedUpgrade", 9, 20, false, false},
};

// Gives each case a readable name ending in /KeeperAtItsFirstGate, for example, instead of a bare
// index, so a test filter can pick it out.
std::string UpgradeGateName(const testing::TestParamInfo<UpgradeGateCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(ZoneZero, UpgradeRegionGateTest, testing::ValuesIn(UpgradeGateCases), UpgradeGateName);

TEST_F(StaffRegionsPlayTest, TheUpgradeRegionAppearsWhenTheProgressReachesItsGateAndTheKeepersHandsGrowWhenPaid) {
  SaveBuilder save;
  save.InZone(0).ProgressLevel(9).TutorialFinished().Money(5000);
  ASSERT_TRUE(LaunchZone(save));
  auto* region = ComponentAt<PlayerHandCapacityUpgradeRegion>("PlayerUpgrade");
  ASSERT_NE(region, nullptr);
  Step(2);
  ASSERT_FALSE(region->IsSelling());
  ASSERT_TRUE(Hub()->Data().UpdateUnlockProgress(10));
  // No frame is stepped in between, so the region has to react within the UpdateUnlockProgress
  // call itself.
  EXPECT_TRUE(region->IsSelling()) << "the gate opens with the level";

  const PlayerConfig& table = Hub()->Config().Player;
  const int capacityBefore = PlayerController::Current()->HandContainer()->Capacity();
  ASSERT_EQ(capacityBefore, table.HandCapacityUpgradeConfig.IntValueAtLevel(0));
  ASSERT_TRUE(WalkTo(region->transform().position(), 40.0f));
  ASSERT_TRUE(StepUntil(Fps * 6, [&] { return Hub()->Data().playerData->HandCapacityUpgradeState->CurrentUpgradeLevel == 1; }));
  EXPECT_EQ(PlayerController::Current()->HandContainer()->Capacity(), table.HandCapacityUpgradeConfig.IntValueAtLevel(1));
  // Level 2 waits for level 12.
  Step(2);
  // The keeper still stands on the region with progress 10, so the gate at 12 is what stops the
  // sale of a second level.
  EXPECT_FALSE(region->IsSelling());
  EXPECT_FALSE(region->unlockInteractRegion->gameObject().activeSelf());
  ASSERT_TRUE(Hub()->Data().UpdateUnlockProgress(12));
  EXPECT_TRUE(region->IsSelling());
  // Read before another frame runs, so the keeper standing here cannot have paid any of it yet.
  EXPECT_EQ(region->unlockInteractRegion->PriceInMoney(), table.HandCapacityUpgradeConfig.PriceAtLevel(2));
}

TEST_F(StaffRegionsPlayTest, AnUpgradeSavedWithoutAPriceIsPricedFromItsTableInsteadOfGivenAway) {
  SaveBuilder save;
  // With an empty wallet nothing can be paid in, so reaching level 1 could only mean that the
  // saved price of 0 was taken as paid off.
  save.InZone(0).ProgressLevel(20).TutorialFinished().Money(0);
  save.Gameplay().GetStaffStateForZone(0)->MovementSpeedUpgradeState->NextUpgradePrice = 0;
  ASSERT_TRUE(LaunchZone(save));
  auto* region = ComponentAt<StaffMovementSpeedUpgradeRegion>("StaffSpeedUpgrade");
  ASSERT_NE(region, nullptr);
  ASSERT_TRUE(StepUntil(Fps, [&] { return region->IsSelling(); }));
  EXPECT_EQ(ZoneStaff().MovementSpeedUpgradeState->CurrentUpgradeLevel, 0);
  EXPECT_EQ(region->unlockInteractRegion->PriceInMoney(), SpeedTable().PriceAtLevel(1));
  // The price is also written back to the state, so the region and the data agree on what is owed.
  EXPECT_EQ(ZoneStaff().MovementSpeedUpgradeState->NextUpgradePrice, SpeedTable().PriceAtLevel(1));
}

TEST_F(StaffRegionsPlayTest, AStaffHandsLevelPaidOffLetsTheFeederCarryMoreAtOnce) {
  SaveBuilder save;
  // Progress 13 is exactly the gate of the first staff hands level and below the 15 of the second,
  // so just one level can be bought.
  save.InZone(0).ProgressLevel(13).TutorialFinished().Money(2000).StaffRoom(StaffType::Feed, 1600, 1);
  ASSERT_TRUE(LaunchZone(save));
  auto* region = ComponentAt<StaffHandCapacityUpgradeRegion>("StaffHandUpgrade");
  ASSERT_NE(region, nullptr);
  ASSERT_TRUE(StepUntil(Fps, [&] { return region->IsSelling(); }));
  StaffController* feeder = Room("StaffFeed")->StaffControllers().front();
  const IntUpgradeConfig& hands =
      Hub()->Config().Staff.UpgradeConfigsByZone[0].HandCapacityUpgradeConfig;
  ASSERT_EQ(feeder->ItemContainer()->Capacity(), hands.IntValueAtLevel(0));
  ASSERT_TRUE(WalkTo(region->transform().position(), 40.0f));
  ASSERT_TRUE(StepUntil(Fps * 8, [&] { return ZoneStaff().HandCapacityUpgradeState->CurrentUpgradeLevel == 1; }));
  EXPECT_EQ(feeder->CurrentHandCapacity(), hands.IntValueAtLevel(1));
  // The container is what limits the load, so its capacity has to grow along with the controller's
  // figure, with no new hire or restart in between.
  EXPECT_EQ(feeder->ItemContainer()->Capacity(), hands.IntValueAtLevel(1));
  // The next level waits for level 15.
  Step(2);
  EXPECT_FALSE(region->IsSelling());
}

TEST_F(StaffRegionsPlayTest, ALentFeederHiredAtTheFeedRoomWorksUntilItsTimeIsUpAndTheRoomOffersAgain) {
  SaveBuilder save;
  save.InZone(0).ProgressLevel(19).TutorialFinished().StaffRoom(StaffType::Feed, 1600, 0);
  ASSERT_TRUE(LaunchZone(save));
  auto* hire = ComponentAt<TemporaryHireStaffRegion>("StaffFeed");
  ASSERT_NE(hire, nullptr);
  ASSERT_TRUE(StepUntil(Fps * 4, [&] { return hire->Staff() != nullptr; }));
  StaffController* feeder = hire->Staff();
  EXPECT_EQ(feeder->Type(), StaffType::Feed);
  ASSERT_TRUE(StepUntil(Fps * 5, [&] { return !feeder->IsOnDuty(); }));
  ASSERT_TRUE(WalkTo(hire->actionInteractRegion->transform().position(), 40.0f));
  ASSERT_TRUE(StepUntil(Fps * 4, [&] { return hire->IsHired(); }));
  EXPECT_TRUE(feeder->IsOnDuty());
  EXPECT_FALSE(feeder->IsStandbyRequested);
  WalkAway();
  feeder->TemporaryHireTimer = 1.0f;
  // The hire ends after one second, but the feeder may be anywhere between shelf and trough, so it
  // gets 40 s to finish and come back.
  ASSERT_TRUE(StepUntil(Fps * 40, [&] { return hire->IsOffering(); }));
  EXPECT_FALSE(feeder->IsOnDuty());
  EXPECT_EQ(Room("StaffFeed")->StaffControllers().size(), 0u) << "a lent feeder is no hire of the room";
}

TEST_F(StaffRegionsPlayTest, HoldingOnTheHireRegionWhileTheLentStaffWorksDoesNothing) {
  SaveBuilder save;
  save.InZone(0).ProgressLevel(19).TutorialFinished().StaffRoom(StaffType::Cashier, 1603, 0);
  ASSERT_TRUE(LaunchZone(save));
  auto* hire = ComponentAt<TemporaryHireStaffRegion>("StaffCashier");
  ASSERT_NE(hire, nullptr);
  ASSERT_TRUE(StepUntil(Fps * 4, [&] { return hire->Staff() != nullptr; }));
  ASSERT_TRUE(WalkTo(hire->actionInteractRegion->transform().position(), 40.0f));
  ASSERT_TRUE(StepUntil(Fps * 4, [&] { return hire->IsHired(); }));
  StaffController* cashier = hire->Staff();
  Stand(5.0f);
  // The keeper has not left the region since the hire began, and the timer must have run down
  // during those five seconds all the same.
  const float left = cashier->TemporaryHireTimer;
  ASSERT_LT(left, cashier->TemporaryHireDuration());
  // Step off and on again: the ring fills, nothing restarts the running hire.
  WalkAway();
  ASSERT_TRUE(WalkTo(hire->actionInteractRegion->transform().position(), 40.0f));
  Stand(3.0f);
  EXPECT_TRUE(hire->IsHired());
  // A full hire reads 03:00, or 180 s, so left is about 175. Had the second visit reset the timer,
  // it would stand near 177 after the three seconds here, which is above left and fails.
  EXPECT_LT(cashier->TemporaryHireTimer, left) << "the countdown was not reset";
  EXPECT_FALSE(cashier->IsTemporaryHireSessionExpired);
}

TEST_F(StaffRegionsPlayTest, ALentStaffMemberOfARoomNotYetBoughtWalksTheZoneAndNotInsideTheClosedRoom) {
  SaveBuilder save;
  // Owing(3000) leaves the room unbought and closed, yet it still has a member to lend.
  save.InZone(0).ProgressLevel(18).TutorialFinished().StaffRoom(StaffType::Cashier, 1603, 0, SaveBuilder::Owing(3000));
  ASSERT_TRUE(LaunchZone(save));
  StaffSite* room = Room("StaffCashier");
  ASSERT_NE(room, nullptr);
  StaffController* lent = room->GetTemporaryHiredStaff();
  ASSERT_NE(lent, nullptr);
  EXPECT_TRUE(lent->gameObject().activeInHierarchy());
  // As a child of the closed room the member would be inactive together with it, so it has to
  // stand in the zone without a parent.
  EXPECT_EQ(lent->transform().parent(), nullptr);
  // Starts the hire by hand instead of through the region. The flag and the timer are set before
  // DoIdle, so the cashier takes up its work with time left and not as one whose hire is over.
  lent->IsTemporaryHireSessionExpired = false;
  lent->TemporaryHireTimer = lent->TemporaryHireDuration();
  lent->DoIdle();
  Stand(2.0f);
  EXPECT_TRUE(lent->IsOnDuty());
  EXPECT_GT(dynamic_cast<CashierStaffController*>(lent)->SweepCount(), 0) << "it works like any lent cashier";
}

TEST_F(StaffRegionsPlayTest, AFisherFindingTheKeeperOnThePierGivesTheTaskBackAndGoesIdle) {
  SaveBuilder save;
  save.InZone(2).UnlockZone(1).ProgressLevel(48).TutorialFinished().FishingSite(3800).StaffRoom(StaffType::Fisher,
                                                                                                   3604, 1);
  ASSERT_TRUE(LaunchZone(save));
  auto* pier = ComponentAt<FishingSite>("FishingPier");
  auto* fisher = dynamic_cast<FisherStaffController*>(Room("StaffFisher")->StaffControllers().front());
  ASSERT_TRUE(pier != nullptr && fisher != nullptr);
  // Waits until the fisher has taken the task and set off, so that the pier gets occupied while it
  // is on the way.
  ASSERT_TRUE(StepUntil(Fps * 3, [&] { return fisher->CurrentStateType() == FisherStaffStateType::MoveToFishingSite; }));
  // The keeper sits down first.
  ASSERT_TRUE(pier->TryEnter(*PlayerController::Current()));
  bool sawIdleAfterRefusal = false;
  ASSERT_TRUE(StepUntil(Fps * 40, [&] {
    // Both have to hold in the same frame: being idle while still holding the task would leave the
    // pier marked as assigned.
    if (fisher->CurrentStateType() == FisherStaffStateType::Idle && fisher->CurrentTask() == nullptr)
      sawIdleAfterRefusal = true;
    return sawIdleAfterRefusal;
  }));
  EXPECT_EQ(pier->CurrentFisher(), static_cast<Tamberlin::IFisherman*>(PlayerController::Current()));
  EXPECT_FALSE(fisher->IsFishingMode());
  EXPECT_FALSE(pier->FishingTaskAssigned) << "the task was given back";
}

TEST_F(StaffRegionsPlayTest, ABasketThatFillsAndIsEmptiedAgainWithinTheSettleTimeKeepsTheFisherFishing) {
  SaveBuilder save;
  save.InZone(2).UnlockZone(1).ProgressLevel(48).TutorialFinished().FishingSite(3800).StaffRoom(StaffType::Fisher,
                                                                                                   3604, 1);
  ASSERT_TRUE(LaunchZone(save));
  auto* pier = ComponentAt<FishingSite>("FishingPier");
  auto* fisher = dynamic_cast<FisherStaffController*>(Room("StaffFisher")->StaffControllers().front());
  ASSERT_TRUE(pier != nullptr && fisher != nullptr);
  ItemContainer& basket = *pier->ItemContainer();
  ASSERT_TRUE(StepUntil(Fps * 40, [&] { return fisher->CurrentStateType() == FisherStaffStateType::Fishing; }));
  ASSERT_TRUE(StepUntil(Fps * 120, [&] { return basket.IsFull(); }));
  // Half a second later someone takes a fish.
  Step(Fps / 2);
  Item* taken = nullptr;
  ASSERT_TRUE(basket.RemoveItem(taken));
  // RemoveItem hands the fish over through taken, so it is destroyed here and does not stay behind
  // in the zone.
  taken->DestroyItem(false);
  // Two more seconds give a countdown that kept running after the removal time to end the shift,
  // which would fail the next check.
  Step(Fps * 2);
  EXPECT_EQ(fisher->CurrentStateType(), FisherStaffStateType::Fishing);
  EXPECT_EQ(pier->CurrentFisher(), static_cast<Tamberlin::IFisherman*>(fisher));
}

}  // namespace

namespace {

// Every zone places its upgrade regions for its own staff tables, a cashier
// room with its hire region and its post, and the coast a fisher room.
class StaffRegionsPlacementTest : public StaffRegionsPlayTest, public testing::WithParamInterface<int> {};

TEST_P(StaffRegionsPlacementTest, EveryZonePlacesItsUpgradeRegionsAndItsCashierRoomWithAHireRegion) {
  const int zone = GetParam();
  SaveBuilder save;
  // Gives progress 1, 21 and 41 for zones 0, 1 and 2. In zone 0 that is below every upgrade gate,
  // so the regions are looked for whether they sell or not.
  save.InZone(zone).ProgressLevel(zone * 20 + 1).TutorialFinished();
  ASSERT_TRUE(LaunchZone(save));
  ASSERT_NE(ComponentAt<PlayerHandCapacityUpgradeRegion>("PlayerUpgrade"), nullptr);
  auto* hands = ComponentAt<StaffHandCapacityUpgradeRegion>("StaffHandUpgrade");
  auto* speed = ComponentAt<StaffMovementSpeedUpgradeRegion>("StaffSpeedUpgrade");
  ASSERT_TRUE(hands != nullptr && speed != nullptr);
  // A region placed with another zone's group would offer upgrades for the wrong staff, so the ID
  // has to equal the zone.
  EXPECT_EQ(hands->staffGroupID, zone);
  EXPECT_EQ(speed->staffGroupID, zone);
  EXPECT_NE(hands->GetUpgradeConfig(), nullptr);

  StaffSite* cashiers = Room("StaffCashier");
  ASSERT_NE(cashiers, nullptr);
  EXPECT_EQ(cashiers->StaffType(), StaffType::Cashier);
  EXPECT_EQ(cashiers->StaffGroupID(), zone);
  EXPECT_NE(cashiers->SiteConfig(), nullptr);
  // Compares addresses: the room has to point at the very transform of the zone's CashierPost, not
  // merely at a spot in the same place.
  EXPECT_EQ(cashiers->staffIdleStopPoint.Get(), &Find("CashierPost")->transform());
  EXPECT_NE(ComponentAt<TemporaryHireStaffRegion>("StaffCashier"), nullptr);

  // Uses Find directly, because zones 0 and 1 are meant to have no such room and ComponentAt would
  // record its absence as a failure.
  platform::GameObject* fishers = Find("StaffFisher");
  EXPECT_EQ(fishers != nullptr, zone == 2) << "fishers work only on the coast";
  if (fishers != nullptr) {
    StaffSite* room = fishers->GetComponent<StaffSite>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->StaffType(), StaffType::Fisher);
    EXPECT_NE(room->SiteConfig(), nullptr);
    EXPECT_EQ(room->staffIdleStopPoint.Get(), &Find("FisherPost")->transform());
  }
  // An error logged while the zone was set up fails the test with its message, even if the lookups
  // above all succeeded.
  for (const auto& line : log.Lines()) {
    EXPECT_NE(line.level, platform::Log::Level::Error) << line.message;
  }
}

// Each zone is launched as a test of its own, and a further zone is covered only once its number
// is added here.
INSTANTIATE_TEST_SUITE_P(Zones, StaffRegionsPlacementTest, testing::Values(0, 1, 2));

}  // namespace
