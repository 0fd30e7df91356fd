// The soak's invariant checks: the bot playing the real savanna breaks none,
// and each kind of fault the checks exist for is reported, once.
#include "app/SoakChecker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/AutoplayBot.h"
#include "core/GameplayManager.h"
#include "agents/staff/cashier/CashierStaffStateType.h"
#include "agents/staff/cleanpoo/CleanPooStaffStateType.h"
#include "agents/staff/feed/FeedStaffStateType.h"
#include "agents/staff/fisher/FisherStaffStateType.h"
#include "agents/staff/security/SecurityStaffStateType.h"
#include "core/StateMachine.h"
#include "data/ItemType.h"
#include "items/ItemLedger.h"
#include "items/StackItemContainer.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/data/EnumNames.h"
#include "support/ItemScene.h"
#include "support/SaveBuilder.h"
#include "support/ZoneFixture.h"

using platform::Vector3;

namespace {

// Joins the reports one to a line, so a failed count shows which invariants were broken.
std::string SoakCheckerTestLines(const SoakChecker& soak) {
  std::string text;
  for (const std::string& line : soak.ViolationLines()) text += line + "\n";
  return text;
}

class SoakCheckerZoneTest : public testing_support::ZoneFixture {};

TEST_F(SoakCheckerZoneTest, TheBotPlayingTheSavannaForThreeMinutesBreaksNoInvariant) {
  // The same seed goes to the global generator and to the bot, so that a failing run can be
  // repeated.
  platform::Random::InitState(3);
  testing_support::SaveBuilder save;
  // Visitors, the truck and thieves are on, so every kind of agent and item moves.
  save.InZone(0).ProgressLevel(8).TutorialFinished().Enclosure(1100, 1).Storage(ItemType::RedMeat, 1300);
  ASSERT_TRUE(LaunchZone(save));
  // The ledger is state shared by the whole process. Resetting it after the launch makes the taken
  // count below come from play and not from setting up the zone.
  ItemLedger::Reset();
  AutoplayBot bot(*engine, 3);
  SoakChecker soak(*engine);
  Advance(3.0f * 60.0f);
  soak.CheckNow();
  // The test itself asks for one check only, so at least three must have come from the checker's
  // own timer during the 180 seconds.
  EXPECT_GE(soak.Checks(), 4);
  EXPECT_EQ(soak.Violations(), 0) << SoakCheckerTestLines(soak);
  EXPECT_GT(ItemLedger::Current().taken, 0) << "items went through hands: the ledger saw them";
  EXPECT_GT(bot.ChoresDone(), 0);
}

TEST_F(SoakCheckerZoneTest, AWalletBelowZeroIsReported) {
  ASSERT_TRUE(LaunchZone(0));
  SoakChecker soak(*engine);
  soak.CheckNow();
  // A clean first check matters here: it makes the report read at index 0 below the wallet's and
  // not one left from the launch.
  ASSERT_EQ(soak.Violations(), 0) << SoakCheckerTestLines(soak);
  // Takes away the whole balance and 5 more, so the result is -5 whatever the zone starts with: 30
  // becomes 30 - 35 = -5.
  Hub()->Data().AddMoney(-(Hub()->Data().Money() + 5));
  soak.CheckNow();
  ASSERT_EQ(soak.Violations(), 1);
  EXPECT_NE(soak.ViolationLines()[0].find("money is -5"), std::string::npos) << soak.ViolationLines()[0];
}

// --- faults built in code ---

enum class SoakTestStateType { Wait = 0, Errand = 1 };

// Neither a component nor in the scene, so the checker has to find its overdue state through the
// state machine alone, with no name or position to report.
struct SoakTestAgent {};

// An agent that is a scene object, so its reports can say which and where.
class SoakTestKeeper : public platform::Component {};

// A machine whose states do nothing, so the time spent in a state is all the checker can object
// to. It is a template so the same states serve both the plain agent and the scene object.
template <class Agent>
class SoakTestMachine : public Tamberlin::StateMachine::StateMachine<Agent, SoakTestStateType> {
  using Machine = Tamberlin::StateMachine::StateMachine<Agent, SoakTestStateType>;

 public:
  // Errand, the bounded state, is the initial one. Tests still call Start() before they let time
  // pass.
  explicit SoakTestMachine(Agent& agent) : Machine(agent, SoakTestStateType::Errand) {}

 protected:
  class ErrandState : public Machine::StateBase {
   public:
    ErrandState(Machine& machine, SoakTestStateType type) : Machine::StateBase(machine), type(type) {}
    SoakTestStateType StateType() const override { return type; }
    void OnEnter() override {}
    void Update() override {}
    void OnExit() override {}
    void OnDestroy() override {}
    // Only Errand can be overstayed, after 30 seconds. Wait returns the unbounded value, so no
    // length of stay in it is a fault.
    double MaxSeconds() const override { return type == SoakTestStateType::Errand ? 30.0 : AgentStateClock::Unbounded; }

   private:
    SoakTestStateType type;
  };
  // One class stands for both states; the type handed on here decides which bound MaxSeconds
  // gives.
  std::unique_ptr<typename Machine::StateBase> CreateState(SoakTestStateType type) override {
    return std::make_unique<ErrandState>(*this, type);
  }
};

class SoakCheckerTest : public testing_support::ItemScene {
 protected:
  // The ledger outlives each test, so it is cleared on both sides: items counted earlier must not
  // show up here, nor these items in a later test.
  void SetUp() override { ItemLedger::Reset(); }
  void TearDown() override { ItemLedger::Reset(); }
  // Short limits keep the simulated time small. With 20 seconds allowed for a loose item, one
  // checked at 15 seconds passes and one checked at 25 is lost.
  SoakChecker::Limits Limits() const {
    SoakChecker::Limits limits;
    limits.checkEverySeconds = 10.0;
    limits.maxLooseItemSeconds = 20.0;
    return limits;
  }
};

TEST_F(SoakCheckerTest, AnItemLeftOutOfEveryContainerIsReportedLostOnce) {
  SoakChecker soak(*engine, Limits());
  auto& hands = testing_support::MakeContainer<StackItemContainer>();
  hands.SetItemSlots(testing_support::MakeSlots(hands, 2, Vector3(0.0f, 0.3f, 0.0f)));
  hands.Initialize(ContainerType::Both, ItemType::Any, 2);
  Item& dropped = testing_support::MakeKind(ItemType::Grass, Vector3(2.0f, 0.0f, 1.0f));
  // The item has to go into a container and out again: that leaves it taken but held by nobody,
  // which is the condition being timed.
  ASSERT_TRUE(hands.AddItem(&dropped));
  Item* out = nullptr;
  ASSERT_TRUE(hands.RemoveItem(out));  // and nobody ever puts it anywhere
  soak.CheckNow();
  Advance(15.0f);
  soak.CheckNow();
  EXPECT_EQ(soak.Violations(), 0) << "on its way for 15 s is still fine";
  // 15 + 10 = 25 seconds loose, past the limit of 20. The 30 seconds after that must add no second
  // report for the same item.
  Advance(10.0f);
  soak.CheckNow();
  ASSERT_EQ(soak.Violations(), 1) << SoakCheckerTestLines(soak);
  EXPECT_NE(soak.ViolationLines()[0].find("lost"), std::string::npos) << soak.ViolationLines()[0];
  Advance(30.0f);
  soak.CheckNow();
  EXPECT_EQ(soak.Violations(), 1) << "one lost item, one report";
}

TEST_F(SoakCheckerTest, AnAgentPastItsStatesBoundIsReportedOncePerStay) {
  SoakChecker soak(*engine, Limits());
  SoakTestAgent agent;
  SoakTestMachine machine(agent);
  machine.Start();
  Advance(25.0f);
  soak.CheckNow();
  EXPECT_EQ(soak.Violations(), 0);
  // 25 seconds in Errand was within its bound of 30; 35 is past it. The two checks in a row show
  // that a stay already reported is not reported again.
  Advance(10.0f);
  soak.CheckNow();
  soak.CheckNow();
  ASSERT_EQ(soak.Violations(), 1) << SoakCheckerTestLines(soak);
  // This test enum has no printable names, so the report gives the number instead; Errand is 1.
  EXPECT_NE(soak.ViolationLines()[0].find("SoakTestStateType::1"), std::string::npos) << soak.ViolationLines()[0];
  machine.ChangeState(SoakTestStateType::Wait);
  Advance(100.0f);
  soak.CheckNow();
  EXPECT_EQ(soak.Violations(), 1) << "waiting is unbounded";
  // Entering Errand again starts a new stay with its clock at zero, so 31 seconds is enough to
  // pass the bound and the earlier report does not silence this one.
  machine.ChangeState(SoakTestStateType::Errand);
  Advance(31.0f);
  soak.CheckNow();
  EXPECT_EQ(soak.Violations(), 2) << "a new stay, a new report";
}

TEST_F(SoakCheckerTest, AStuckAgentThatIsASceneObjectIsNamedWithWhereItStands) {
  SoakChecker soak(*engine, Limits());
  platform::GameObject& object = platform::GameObject::Create("StuckFisher");
  object.transform().SetPosition(Vector3(3.4f, 0.0f, -7.6f));
  SoakTestMachine machine(object.AddComponent<SoakTestKeeper>());
  machine.Start();
  Advance(35.0f);
  soak.CheckNow();
  ASSERT_EQ(soak.Violations(), 1) << SoakCheckerTestLines(soak);
  // The place is given as x and z with one decimal; the height, 0 here, is left out.
  EXPECT_NE(soak.ViolationLines()[0].find("an agent 'StuckFisher' at (3.4, -7.6) has been in "), std::string::npos)
      << soak.ViolationLines()[0];
}

// A stuck staff member's report names its state, not a number.
TEST(SoakCheckerStaffStates, EveryStaffStateHasAName) {
  using namespace Tamberlin::Staff;
  // The count is the number of states in the enum. The name is a plain function pointer taking an
  // int, which lets lambdas for five different enum types share one table.
  struct Case {
    const char* kind;
    int count;
    std::string_view (*name)(int);
  };
  const Case cases[] = {
      {"feeder", 7, [](int v) { return platform::EnumName(static_cast<Feed::FeedStaffStateType>(v)); }},
      {"cleaner", 5, [](int v) { return platform::EnumName(static_cast<CleanPoo::CleanPooStaffStateType>(v)); }},
      {"cashier", 3, [](int v) { return platform::EnumName(static_cast<Cashier::CashierStaffStateType>(v)); }},
      {"guard", 3, [](int v) { return platform::EnumName(static_cast<Security::SecurityStaffStateType>(v)); }},
      {"fisher", 4, [](int v) { return platform::EnumName(static_cast<Fisher::FisherStaffStateType>(v)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Values 0 to count - 1 need a name and count itself must have none. For the fisher, 0 to 3
    // are named and 4 is empty, so a state added to the enum and its names fails here until the
    // count is raised.
    for (int v = 0; v < c.count; ++v) EXPECT_FALSE(c.name(v).empty()) << "state " << v;
    EXPECT_TRUE(c.name(c.count).empty()) << "no state past the last";
  }
  EXPECT_EQ(platform::EnumName(Fisher::FisherStaffStateType::MoveToFishingSite), "MoveToFishingSite");
}

}  // namespace
