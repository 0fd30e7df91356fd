// What every staff member shares, played in the savanna from built saves:
// upgrade levels read from the zone's tables (bounded), the speed-up buff
// swapping the table for all staff at once, standby and temporary hire, the
// staff room spawning what is hired, and the zone without idle points or bins.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "agents/NavAgentTracker.h"
#include "agents/staff/cleanpoo/CleanPooStaffController.h"
#include "agents/staff/feed/FeedStaffController.h"
#include "core/FeedTask.h"
#include "core/GameplayManager.h"
#include "core/IZooSite.h"
#include "data/AgentStateData.h"
#include "data/GameplayConfig.h"
#include "data/GameplayData.h"
#include "data/SiteStateData.h"
#include "data/StaffConfigGroup.h"
#include "items/ItemContainer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"
#include "sites/StaffSite.h"
#include "sites/StorageSite.h"
#include "sites/TrashBinSite.h"
#include "sites/ZooSite.h"
#include "support/ItemScene.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

namespace {

using Tamberlin::Staff::StaffController;
using Tamberlin::Staff::CleanPoo::CleanPooStaffController;
using Tamberlin::Staff::Feed::FeedStaffController;
using Tamberlin::Staff::Feed::FeedStaffStateType;

// The lookup helpers return null instead of failing, so a test has to assert on the result before
// using it.
class StaffControllerPlayTest : public testing_support::ZoneFixture {
 protected:
  // A missing object and an object without the component both give null.
  template <class T>
  T* Get(std::string_view path) const {
    platform::GameObject* object = Find(path);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
  }

  // The savanna with the lion, the meat shelf and the two staff rooms.
  testing_support::SaveBuilder& Savanna(testing_support::SaveBuilder& save, int feeders, int cleaners) {
    // Seeding before the launch starts the random choices from the same point in each run. The
    // builder handed in is also the one returned, so a test can go on editing its save until
    // LaunchZone.
    platform::Random::InitState(23);
    return save.InZone(0)
        .ProgressLevel(20)
        .TutorialFinished()
        .Enclosure(1100, 2)
        .Storage(ItemType::RedMeat, 1300)
        .StaffRoom(StaffType::Feed, 1600, feeders)
        .StaffRoom(StaffType::CleanPoo, 1601, cleaners);
  }

  // Null covers a missing room, fewer staff than the index asks for, and a controller of another
  // type.
  FeedStaffController* Feeder(int index = 0) const {
    auto* room = Get<StaffSite>("StaffFeed");
    if (room == nullptr || static_cast<int>(room->StaffControllers().size()) <= index) return nullptr;
    return dynamic_cast<FeedStaffController*>(room->StaffControllers()[static_cast<size_t>(index)]);
  }
  CleanPooStaffController* Cleaner() const {
    auto* room = Get<StaffSite>("StaffCleanPoo");
    if (room == nullptr || room->StaffControllers().empty()) return nullptr;
    return dynamic_cast<CleanPooStaffController*>(room->StaffControllers().front());
  }
  // Zone 0 is the one Savanna builds. Expected values are read from these tables rather than
  // written as numbers, so retuning the configuration does not break the tests.
  const StaffUpgradeConfigEntry& Tables() const { return Hub()->Config().Staff.UpgradeConfigsByZone.at(0); }
  // Height is dropped, so only the distance on the ground counts: (0, 0, 0) and (3, 5, 4) are 5
  // apart.
  static float Distance(const StaffController& staff, const platform::Transform& point) {
    platform::Vector3 a = staff.Transform().position();
    platform::Vector3 b = point.position();
    a.y = b.y = 0.0f;
    return glm::distance(a, b);
  }
};

// Three entries make level 2 the last one, so levels 3 and 40 read 5 like level 2, and level -1
// reads 2 like level 0.
TEST(StaffUpgradeTableTest, LevelsPastTheEndReadTheLastEntryAndBelowZeroTheFirst) {
  IntUpgradeConfig table;
  table.entries = {{2, 0}, {3, 100}, {5, 300}};
  struct Case {
    int level;
    float expected;
  };
  const Case cases[] = {{0, 2.0f}, {1, 3.0f}, {2, 5.0f}, {3, 5.0f}, {40, 5.0f}, {-1, 2.0f}};
  for (const Case& c : cases) {
    // No entry holds -1, so a call that reported success without writing a value would show.
    float value = -1.0f;
    ASSERT_TRUE(StaffController::TryReadUpgradeValue(table, c.level, value)) << "level " << c.level;
    EXPECT_EQ(value, c.expected) << "level " << c.level;
  }
  // An empty table has no entry to clamp to: the read reports false and leaves the caller's value
  // as it was.
  IntUpgradeConfig empty;
  float untouched = 7.0f;
  EXPECT_FALSE(StaffController::TryReadUpgradeValue(empty, 0, untouched));
  EXPECT_EQ(untouched, 7.0f);
}

TEST(StaffUpgradeTableTest, EveryZoneMustHaveNonEmptyStaffTables) {
  StaffConfigGroup group;
  std::string error;
  // Two entries cover zones 0 and 1. Asking for three zones must therefore fail on the zone with
  // index 2, which the error text has to name.
  group.UpgradeConfigsByZone.resize(2);
  for (auto& entry : group.UpgradeConfigsByZone) {
    entry.HandCapacityUpgradeConfig.entries = {{2, 0}};
    entry.MovementSpeedUpgradeConfig.entries = {{3.5f, 0}};
    entry.BuffedMovementSpeedUpgradeConfig.entries = {{5.0f, 0}};
  }
  EXPECT_TRUE(group.CheckUpgradeTables(2, error)) << error;
  EXPECT_FALSE(group.CheckUpgradeTables(3, error));
  EXPECT_NE(error.find("zone 2"), std::string::npos) << error;
  group.UpgradeConfigsByZone[1].BuffedMovementSpeedUpgradeConfig.entries.clear();
  EXPECT_TRUE(group.CheckUpgradeTables(2, error)) << "without a buffed table the plain speeds hold";
  group.UpgradeConfigsByZone[1].MovementSpeedUpgradeConfig.entries.clear();
  EXPECT_FALSE(group.CheckUpgradeTables(2, error));
  // The index and the dot belong in the search text, because the bare field name also occurs
  // inside BuffedMovementSpeedUpgradeConfig, whose table is empty at this point too.
  EXPECT_NE(error.find("UpgradeConfigsByZone[1].MovementSpeedUpgradeConfig"), std::string::npos) << error;
}

TEST(StaffUpgradeTableTest, TheShippedConfigurationsGiveEveryZoneItsStaffTables) {
  for (const char* name : {"Gameplay.json", "Sandbox.json"}) {
    std::string error;
    const auto config = GameplayConfig::Load(error, name);
    ASSERT_NE(config, nullptr) << error;
    // The number of zones comes from the same configuration, so a zone added without staff tables
    // fails here.
    EXPECT_TRUE(config->Staff.CheckUpgradeTables(static_cast<int>(config->ZoneConfigs.size()), error)) << error;
    // A floor of three keeps a configuration that lost both its zones and its tables from passing.
    EXPECT_GE(config->Staff.UpgradeConfigsByZone.size(), 3u);
  }
}

TEST_F(StaffControllerPlayTest, ASaveWithLevelsPastTheTablesReadsTheLastEntries) {
  testing_support::SaveBuilder save;
  Savanna(save, 1, 1);
  auto staffState = save.Gameplay().GetStaffStateData(0);
  ASSERT_NE(staffState, nullptr);
  // The levels go into the save before the launch, so the staff meet them while the zone is being
  // built and not through a later change notification.
  staffState->HandCapacityUpgradeState->CurrentUpgradeLevel = 99;  // made with longer tables
  staffState->MovementSpeedUpgradeState->CurrentUpgradeLevel = 99;
  ASSERT_TRUE(LaunchZone(save));
  FeedStaffController* feeder = Feeder();
  ASSERT_NE(feeder, nullptr);
  const int lastCapacity = Tables().HandCapacityUpgradeConfig.entries.back().Value;
  const float lastSpeed = Tables().MovementSpeedUpgradeConfig.entries.back().Value;
  EXPECT_EQ(feeder->ItemContainer()->Capacity(), lastCapacity);
  EXPECT_EQ(feeder->Agent()->speed(), lastSpeed);
  EXPECT_EQ(Cleaner()->Agent()->speed(), lastSpeed);
}

TEST_F(StaffControllerPlayTest, TheSpeedUpBuffSwapsTheTableForEveryStaffMemberAtOnce) {
  testing_support::SaveBuilder save;
  Savanna(save, 2, 1);
  // Level 2 is set before the launch, which is why entry 2 of both speed tables is the one
  // compared below.
  save.Gameplay().GetStaffStateData(0)->MovementSpeedUpgradeState->CurrentUpgradeLevel = 2;
  ASSERT_TRUE(LaunchZone(save));
  std::vector<StaffController*> staff{Feeder(0), Feeder(1), Cleaner()};
  for (StaffController* member : staff) ASSERT_NE(member, nullptr);
  const float plain = Tables().MovementSpeedUpgradeConfig.entries[2].Value;
  const float buffed = Tables().BuffedMovementSpeedUpgradeConfig.entries[2].Value;
  // If both tables held the same speed at this level, the swap could not be seen and the checks
  // below would prove nothing.
  ASSERT_NE(plain, buffed);
  for (StaffController* member : staff) EXPECT_EQ(member->Agent()->speed(), plain);
  // No frame is stepped between the switch and the checks, so the new speed must reach the agents
  // within this call. The same holds for switching back.
  Hub()->SetStaffSpeedupState(true);
  for (StaffController* member : staff) EXPECT_EQ(member->Agent()->speed(), buffed) << member->gameObject().Name();
  Hub()->SetStaffSpeedupState(false);
  for (StaffController* member : staff) EXPECT_EQ(member->Agent()->speed(), plain);
  // A paid upgrade reaches every member at once too.
  auto state = Hub()->Data().GetStaffStateData(0);
  // Both levels are written before a single notification, and again no frame runs before the
  // checks. The buff is off by now, so the speed must come from entry 3 of the plain table.
  state->MovementSpeedUpgradeState->CurrentUpgradeLevel = 3;
  state->HandCapacityUpgradeState->CurrentUpgradeLevel = 1;
  state->NotifyStateChange();
  for (StaffController* member : staff) {
    EXPECT_EQ(member->Agent()->speed(), Tables().MovementSpeedUpgradeConfig.entries[3].Value);
    EXPECT_EQ(member->ItemContainer()->Capacity(), Tables().HandCapacityUpgradeConfig.entries[1].Value);
  }
}

TEST_F(StaffControllerPlayTest, RaisingTheStaffCountSpawnsTheMissingOnesAndLoweringItRemovesNone) {
  testing_support::SaveBuilder save;
  Savanna(save, 1, 0);
  ASSERT_TRUE(LaunchZone(save));
  auto* room = Get<StaffSite>("StaffFeed");
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->StaffControllers().size(), 1u);
  EXPECT_EQ(Hub()->GetStaffCount(), 1);
  // The test edits the room's own record and then notifies, and the missing staff must exist when
  // that call returns: three wanted with one present means two are spawned.
  auto* record = room->StaffStateRecord();
  record->StaffCount = 3;
  record->NotifyStateChange();
  EXPECT_EQ(room->StaffControllers().size(), 3u);
  // The scene is searched as well as the room's list, so a feeder spawned but not listed, or
  // listed twice, would show.
  EXPECT_EQ(platform::FindObjectsOfType<FeedStaffController>().size(), 3u);
  EXPECT_EQ(Hub()->GetStaffCount(), 3);
  record->StaffCount = 1;
  record->NotifyStateChange();
  // Frames pass before the recount because a removal can take effect later than the call that asks
  // for it.
  Step(2);
  EXPECT_EQ(room->StaffControllers().size(), 3u) << "nobody is sent home";
  EXPECT_EQ(platform::FindObjectsOfType<FeedStaffController>().size(), 3u);
}

TEST_F(StaffControllerPlayTest, ATemporaryHireWorksItsTimeThenWalksToStandbyBeforeItsEndIsRaised) {
  testing_support::SaveBuilder save;
  Savanna(save, 0, 0);
  ASSERT_TRUE(LaunchZone(save));
  auto* room = Get<StaffSite>("StaffCleanPoo");
  ASSERT_NE(room, nullptr);
  StaffController* hire = room->GetTemporaryHiredStaff();
  ASSERT_NE(hire, nullptr);
  EXPECT_TRUE(hire->IsTemporaryHired);
  // A new hire starts with its session already expired. A period begins further down, when the
  // flag is cleared and the timer set.
  EXPECT_TRUE(hire->IsTemporaryHireSessionExpired);
  EXPECT_EQ(hire->TemporaryHireDuration(), static_cast<float>(room->SiteConfig()->StaffTempHireDuration));
  EXPECT_EQ(room->StaffControllers().size(), 0u) << "a temporary hire is kept apart";
  int ends = 0;
  hire->TemporaryHireSessionEndObservable().Subscribe([&] { ++ends; }).AddTo(*hire);
  // The limits given to StepUntil are frames at 60 a second, so this allows five seconds.
  ASSERT_TRUE(StepUntil(60 * 5, [&] { return !hire->IsOnDuty(); })) << "it waits off duty to be hired";
  // The end may already have been raised on the way to this first standby, so later checks compare
  // against this count and not against zero.
  const int endsBeforeHire = ends;

  // A 60 s hire period.
  const platform::Ref<StaffController> ref(hire);
  // The flag and the timer are set before DoIdle puts the hire back on duty, so it starts work
  // with a full running period.
  hire->IsTemporaryHireSessionExpired = false;
  hire->TemporaryHireTimer = 60.0f;
  hire->DoIdle();
  EXPECT_TRUE(hire->IsOnDuty());
  const float start = platform::Time::time();
  ASSERT_TRUE(StepUntil(60 * 70, [&] { return hire->IsTemporaryHireSessionExpired; }));
  // The tolerance of 0.1 s is six frames at 60 a second.
  EXPECT_NEAR(platform::Time::time() - start, 60.0f, 0.1f);
  EXPECT_EQ(hire->TemporaryHireTimer, 0.0f) << "the clock stops at zero";
  // Expiry and the end notification are two separate moments: at expiry the hire still has to
  // walk, and the count may rise only after that.
  EXPECT_EQ(ends, endsBeforeHire) << "not before it reached its standby point";
  ASSERT_TRUE(StepUntil(60 * 30, [&] { return ends > endsBeforeHire; }));
  EXPECT_FALSE(hire->IsOnDuty());
  EXPECT_LT(Distance(*hire, *hire->StandbyStopPoint()), 0.6f);
  EXPECT_EQ(hire->TemporaryHireTimer, 0.0f);
}

TEST_F(StaffControllerPlayTest, ATemporaryHireOfARoomNotYetBoughtStandsInTheWorldNotInsideTheClosedRoom) {
  testing_support::SaveBuilder save;
  // Savanna is not used here because its staff rooms are already bought, while this one still owes
  // 500.
  save.InZone(0).ProgressLevel(20).TutorialFinished().Enclosure(1100, 1).StaffRoom(
      StaffType::Feed, 1600, 0, testing_support::SaveBuilder::Owing(500));
  ASSERT_TRUE(LaunchZone(save));
  auto* room = Get<StaffSite>("StaffFeed");
  ASSERT_NE(room, nullptr);
  // The case depends on the room being closed. In a registered room the checks below would say
  // nothing about a closed root.
  ASSERT_FALSE(room->IsRegistered());
  StaffController* hire = room->GetTemporaryHiredStaff();
  ASSERT_NE(hire, nullptr);
  EXPECT_TRUE(hire->gameObject().activeInHierarchy());
  // A child of an inactive object is itself inactive in the hierarchy, so the hire has to stand at
  // the top of the scene.
  EXPECT_EQ(hire->Transform().parent(), nullptr) << "not under the room's closed root";
}

TEST_F(StaffControllerPlayTest, StandbyWhileCarryingFoodDeliversItFirst) {
  testing_support::SaveBuilder save;
  Savanna(save, 1, 0);
  ASSERT_TRUE(LaunchZone(save));
  FeedStaffController* feeder = Feeder();
  auto* lion = Get<ZooSite>("LionEnclosure");
  auto* shelf = Get<StorageSite>("MeatStorage");
  ASSERT_TRUE(feeder != nullptr && lion != nullptr && shelf != nullptr);
  // The shelf is filled so that the feeder has meat to fetch and gets as far as carrying it to the
  // enclosure.
  shelf->FillStorage();
  ASSERT_TRUE(StepUntil(60 * 40, [&] { return feeder->CurrentStateType() == FeedStaffStateType::MoveToZooSite; }));
  feeder->RequestStandbyState();
  EXPECT_EQ(feeder->CurrentStateType(), FeedStaffStateType::MoveToZooSite) << "it carries on with the task";
  bool loaded = false;
  // The condition also records whether LoadFood was seen in a frame, because by the time the
  // feeder is off duty that state has long been left.
  ASSERT_TRUE(StepUntil(60 * 60, [&] {
    loaded = loaded || feeder->CurrentStateType() == FeedStaffStateType::LoadFood;
    return !feeder->IsOnDuty();
  }));
  EXPECT_TRUE(loaded) << "the food went into the trough first";
  EXPECT_TRUE(feeder->ItemContainer()->IsEmpty()) << "and the rest into the bin";
  EXPECT_EQ(feeder->CurrentStateType(), FeedStaffStateType::Standby);
  EXPECT_LT(Distance(*feeder, *feeder->StandbyStopPoint()), 0.6f);
  // The mark must be off again at the end, or the enclosure would still count as having a feeder
  // on its way.
  EXPECT_FALSE(lion->FeedTaskAssigned);
}

TEST_F(StaffControllerPlayTest, WithoutATrashBinTheFeederWaitsWithItsFoodAndNeverBouncesWithinAFrame) {
  testing_support::SaveBuilder save;
  Savanna(save, 1, 0);
  ASSERT_TRUE(LaunchZone(save));
  FeedStaffController* feeder = Feeder();
  auto* bin = Get<TrashBinSite>("TrashBin");
  ASSERT_TRUE(feeder != nullptr && bin != nullptr);
  // The bin is taken off the hub's register but not destroyed, so the same object can be
  // registered again at the end of the test.
  Hub()->UnregisterSite(*bin);
  ASSERT_EQ(Hub()->GetClosestTrashBinSite(feeder->Transform().position()), nullptr);

  int changesThisFrame = 0;
  int mostChangesInAFrame = 0;
  feeder->StateMachine()->StateTypeObservable().Observe().Subscribe([&](FeedStaffStateType) {
    ++changesThisFrame;
  }).AddTo(*feeder);
  changesThisFrame = 0;  // the current state, replayed on subscribing
  // Closes a frame by keeping the highest count so far and starting again from zero: counts of 1,
  // 2 and 0 leave a maximum of 2.
  const auto frame = [&] {
    mostChangesInAFrame = std::max(mostChangesInAFrame, changesThisFrame);
    changesThisFrame = 0;
  };
  // Leftovers in its hands while idle.
  for (int i = 0; i < 2; ++i)
    feeder->ItemContainer()->AddItem(&testing_support::MakeKind(ItemType::RedMeat, feeder->Transform().position()));
  feeder->DoIdle();
  // DoIdle changes the state outside Step, so its changes are closed off as a frame of their own
  // and not added to the first stepped one.
  frame();
  EXPECT_EQ(feeder->CurrentStateType(), FeedStaffStateType::DiscardHand);
  for (int i = 0; i < 60 * 5; ++i) {
    Step(1);
    frame();
  }
  EXPECT_EQ(feeder->CurrentStateType(), FeedStaffStateType::DiscardHand) << "it waits for a bin";
  // Both pieces are still in hand after 300 frames, so waiting neither drops nor destroys the
  // food.
  EXPECT_EQ(feeder->ItemContainer()->Count(), 2);
  EXPECT_LE(mostChangesInAFrame, 2) << "one change publishes at most twice (entered from Idle)";

  // The bin is back: the next look finds it and the food goes in.
  Hub()->RegisterSite(*bin, false);
  ASSERT_TRUE(StepUntil(60 * 40, [&] { return feeder->ItemContainer()->IsEmpty(); }));
  // The hands may be empty before the state changes, so leaving DiscardHand gets a wait of its
  // own, of at most 60 frames.
  EXPECT_TRUE(StepUntil(60, [&] { return feeder->CurrentStateType() != FeedStaffStateType::DiscardHand; }));
}

// Six feeders who come back with leftovers at the same moment all head for
// the bin's one stop point, where the keeper stands; pushing each other round
// it, none may stay there for ever. (A save may hold more staff than a room hires.)
TEST_F(StaffControllerPlayTest, SixFeedersWithLeftoversAtOnceAllGetRidOfThemAtTheBin) {
  testing_support::SaveBuilder save;
  Savanna(save, 6, 0);
  ASSERT_TRUE(LaunchZone(save));
  auto* bin = Get<TrashBinSite>("TrashBin");
  platform::GameObject* keeper = Find("Player");
  ASSERT_TRUE(bin != nullptr && keeper != nullptr);
  // With the keeper on the stop point, the spot the feeders make for is occupied from the start.
  keeper->transform().SetPosition(bin->AgentStopPoint().position());
  std::vector<FeedStaffController*> crowd;
  for (int i = 0; i < 6; ++i) crowd.push_back(Feeder(i));
  ASSERT_TRUE(std::all_of(crowd.begin(), crowd.end(), [](FeedStaffController* f) { return f != nullptr; }));
  for (FeedStaffController* feeder : crowd) {
    for (int n = 0; n < 2; ++n)
      feeder->ItemContainer()->AddItem(&testing_support::MakeKind(ItemType::RedMeat, feeder->Transform().position()));
    feeder->DoIdle();
    // No frame has run since DoIdle, so the switch to DiscardHand must happen inside that call.
    // The walking starts for all six together once the frames are stepped.
    ASSERT_EQ(feeder->CurrentStateType(), FeedStaffStateType::DiscardHand);
  }
  // Counts afresh on each call, so the same lambda serves as the stop condition and gives the
  // number still holding food in the failure message.
  const auto holding = [&] {
    return std::count_if(crowd.begin(), crowd.end(),
                         [](FeedStaffController* f) { return !f->ItemContainer()->IsEmpty(); });
  };
  EXPECT_TRUE(StepUntil(60 * 30, [&] { return holding() == 0; }))
      << holding() << " of 6 still hold their leftovers after 30 s";
}

TEST_F(StaffControllerPlayTest, AZoneWithoutIdlePointsSendsIdleStaffToTheirStandbyPoint) {
  testing_support::SaveBuilder save;
  Savanna(save, 0, 1);
  ASSERT_TRUE(LaunchZone(save));
  CleanPooStaffController* cleaner = Cleaner();
  ASSERT_NE(cleaner, nullptr);
  // It walks off to one of the zone's idle points first.
  ASSERT_TRUE(StepUntil(60 * 20, [&] { return Distance(*cleaner, *cleaner->StandbyStopPoint()) > 5.0f; }));
  Hub()->agentIdlePoints.clear();
  // Three different values make a write to any one component visible.
  platform::Vector3 point(1.0f, 2.0f, 3.0f);
  EXPECT_FALSE(Hub()->GetRandomAgentIdlePoint(point));
  EXPECT_EQ(point, platform::Vector3(1.0f, 2.0f, 3.0f)) << "the output is left alone";
  cleaner->MoveToIdlePoint();
  ASSERT_TRUE(StepUntil(60 * 30, [&] { return cleaner->IsDestinationReached(); }));
  EXPECT_LT(Distance(*cleaner, *cleaner->StandbyStopPoint()), 0.6f);
}

TEST_F(StaffControllerPlayTest, WithoutAnAgentTrackerStaffStillReachTheirStandbyPoint) {
  testing_support::SaveBuilder save;
  Savanna(save, 0, 1);
  ASSERT_TRUE(LaunchZone(save));
  CleanPooStaffController* cleaner = Cleaner();
  ASSERT_NE(cleaner, nullptr);
  auto* tracker = cleaner->gameObject().GetComponent<NavAgentTracker>();
  ASSERT_NE(tracker, nullptr);
  platform::Destroy(*tracker);
  // The destroyed tracker is gone only after a frame has run, so the check that it is missing
  // comes after the step.
  Step(1);
  ASSERT_EQ(cleaner->gameObject().GetComponent<NavAgentTracker>(), nullptr);
  // Getting more than 2 away shows that the cleaner walks without the tracker, and gives the way
  // back something to prove.
  ASSERT_TRUE(StepUntil(60 * 10, [&] { return Distance(*cleaner, *cleaner->StandbyStopPoint()) > 2.0f; }))
      << "it walks off to an idle point";
  cleaner->RequestStandbyState();
  ASSERT_TRUE(StepUntil(60 * 30, [&] { return !cleaner->IsOnDuty(); }));
  EXPECT_LT(Distance(*cleaner, *cleaner->StandbyStopPoint()), 0.6f);
}

TEST_F(StaffControllerPlayTest, ClaimingAndLeavingATaskSetsAndClearsTheMarkButAnUnclaimedTaskLeavesItAlone) {
  testing_support::SaveBuilder save;
  // With no staff hired, no feeder can claim or leave the lion's task and disturb the mark between
  // the checks.
  Savanna(save, 0, 0);
  ASSERT_TRUE(LaunchZone(save));
  auto* lion = Get<ZooSite>("LionEnclosure");
  auto* shelf = Get<StorageSite>("MeatStorage");
  ASSERT_TRUE(lion != nullptr && shelf != nullptr);
  FeedTask claimed(*lion, *shelf);
  claimed.ClaimTask();
  EXPECT_TRUE(lion->FeedTaskAssigned);
  // Both tasks point at the same enclosure and so share its one mark, while the claim belongs to
  // the task. Leaving through this one must not release what the other holds.
  FeedTask unclaimed(*lion, *shelf);
  unclaimed.LeaveTask();
  EXPECT_TRUE(lion->FeedTaskAssigned) << "leaving an unclaimed task changes nothing";
  claimed.LeaveTask();
  EXPECT_FALSE(lion->FeedTaskAssigned);
  EXPECT_FALSE(claimed.IsClaimed());
}

}  // namespace
