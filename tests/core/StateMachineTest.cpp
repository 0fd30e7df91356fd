/*
 * Drives the state machine through a small pet whose states write each call they receive to one
 * log. Published types and completion can be routed to the same log, so comparing a single list
 * checks both what happened and in which order. The factory counts the states it makes per type,
 * which shows when an existing state is reused. Subscribing immediately writes the current type,
 * so tests interested only in later events clear the log after subscribing.
 */
#include "core/StateMachine.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/rx/Disposable.h"

using platform::rx::Disposable;

namespace {

// Unknown is the one type the factory makes no state for, which lets tests exercise a refused
// transition.
enum class PetStateType { Idle = 0, Eat = 1, Hungry = 2, Unknown = 9 };

// Unknown leaves the switch and ends at the "?" below. With no default label, a compiler can warn
// when a new enumerator is left out.
const char* Name(PetStateType type) {
  switch (type) {
    case PetStateType::Idle:
      return "Idle";
    case PetStateType::Eat:
      return "Eat";
    case PetStateType::Hungry:
      return "Hungry";
    case PetStateType::Unknown:
      break;
  }
  return "?";
}

using TransitionLog = std::vector<std::string>;

// Stands in for an agent's controller: records what its states do.
struct Pet {
  TransitionLog log;
  // Runs inside a state's OnEnter, keyed by state type.
  std::map<PetStateType, std::function<void()>> onEnter;
};

using PetMachineBase = Tamberlin::StateMachine::StateMachine<Pet, PetStateType>;

// Each callback logs under the state's own type, so one class serves every type. ChangeState is
// re-exported as public so a test can call it on a state from outside.
class PetState : public PetMachineBase::StateBase {
 public:
  PetState(PetMachineBase& machine, PetStateType type) : StateBase(machine), type(type) {}
  PetStateType StateType() const override { return type; }
  void OnEnter() override {
    Add("Enter");
    // The hook runs after "Enter" is logged, so whatever a nested transition logs follows the
    // entry that caused it.
    if (auto it = Context().onEnter.find(type); it != Context().onEnter.end()) it->second();
  }
  void Update() override { Add("Update"); }
  void OnExit() override { Add("Exit"); }
  void OnDestroy() override { Add("Destroy"); }
  using StateBase::ChangeState;

 private:
  // Entries read like "Eat:Enter", the form the expected logs are written in.
  void Add(const char* what) { Context().log.push_back(std::string(Name(type)) + ":" + what); }
  PetStateType type;
};

// Idle is the initial type, and Start is what enters it.
class PetMachine : public PetMachineBase {
 public:
  explicit PetMachine(Pet& pet) : PetMachineBase(pet, PetStateType::Idle) {}
  std::map<PetStateType, int> created;

 protected:
  // A null result means the type has no state. It is returned before counting, so `created` holds
  // only states that were really made.
  std::unique_ptr<StateBase> CreateState(PetStateType type) override {
    if (type == PetStateType::Unknown) return nullptr;
    ++created[type];
    return std::make_unique<PetState>(*this, type);
  }
};

class StateMachineTest : public ::testing::Test {
 protected:
  // Publications land in the same log as the state calls, to check their order.
  Disposable RecordPublications() {
    // The callbacks capture the fixture and write to `pet.log`, which keeps publications and state
    // calls in one sequence.
    return machine.StateTypeObservable().Subscribe(
        [this](PetStateType t) { pet.log.push_back(std::string("published ") + Name(t)); },
        [this] { pet.log.push_back("completed"); });
  }

  // The pet is declared before the machine because the machine is built around a reference to it;
  // members are destroyed in reverse order, so the pet also outlives the machine.
  Pet pet;
  PetMachine machine{pet};
};

}  // namespace

TEST_F(StateMachineTest, ConstructionCreatesNoStateAndHoldsTheInitialType) {
  EXPECT_EQ(machine.CurrentState(), nullptr);
  EXPECT_EQ(machine.CurrentStateType(), PetStateType::Idle);
  EXPECT_EQ(machine.StateTypeObservable().Value(), PetStateType::Idle);
  EXPECT_TRUE(machine.created.empty());
  EXPECT_EQ(&machine.Context(), &pet);
  machine.Update();  // before Start: nothing to update
  EXPECT_TRUE(pet.log.empty());
}

TEST_F(StateMachineTest, StartEntersTheInitialStateThenPublishes) {
  Disposable d = RecordPublications();
  machine.Start();
  machine.Update();
  // The first "published Idle" is the replay on subscribing, before Start. The second comes from
  // Start itself, after the state has been entered.
  EXPECT_EQ(pet.log, (TransitionLog{"published Idle", "Idle:Enter", "published Idle", "Idle:Update"}));
  ASSERT_NE(machine.CurrentState(), nullptr);
  EXPECT_EQ(machine.CurrentState()->StateType(), PetStateType::Idle);
  EXPECT_EQ(&machine.CurrentState()->Machine(), &machine);
}

TEST_F(StateMachineTest, TransitionExitsEntersThenPublishes) {
  machine.Start();
  Disposable d = RecordPublications();
  // Clearing drops the replayed "published Idle", so the list below holds only what the transition
  // caused.
  pet.log.clear();
  machine.ChangeState(PetStateType::Eat);
  EXPECT_EQ(pet.log, (TransitionLog{"Idle:Exit", "Eat:Enter", "published Eat"}));
  EXPECT_EQ(machine.CurrentStateType(), PetStateType::Eat);
}

TEST_F(StateMachineTest, EnteringATypeAgainReusesItsStateObject) {
  machine.Start();
  machine.ChangeState(PetStateType::Eat);
  PetMachine::StateBase* eat = machine.CurrentState();
  machine.ChangeState(PetStateType::Idle);
  machine.ChangeState(PetStateType::Eat);
  EXPECT_EQ(machine.CurrentState(), eat);
  // Idle, Eat, Idle, Eat are four entries but only two creations.
  EXPECT_EQ(machine.created, (std::map<PetStateType, int>{{PetStateType::Idle, 1}, {PetStateType::Eat, 1}}));
}

// A prepared state is made once, before play: entering it later makes
// nothing, and preparing enters nothing and publishes nothing.
TEST_F(StateMachineTest, APreparedStateIsMadeOnceAndEnteredOnlyWhenChangedTo) {
  EXPECT_TRUE(machine.Prepare(PetStateType::Eat));
  // Preparing a type that already has a state still succeeds, without a second call to the
  // factory. The Unknown case fails because the factory returns null.
  EXPECT_TRUE(machine.Prepare(PetStateType::Eat));
  EXPECT_FALSE(machine.Prepare(PetStateType::Unknown));
  EXPECT_EQ(machine.created, (std::map<PetStateType, int>{{PetStateType::Eat, 1}}));
  EXPECT_TRUE(pet.log.empty());
  EXPECT_EQ(machine.CurrentState(), nullptr);
  machine.Start();
  machine.ChangeState(PetStateType::Eat);
  EXPECT_EQ(machine.created, (std::map<PetStateType, int>{{PetStateType::Idle, 1}, {PetStateType::Eat, 1}}));
  EXPECT_EQ(machine.CurrentStateType(), PetStateType::Eat);
}

// Equal types are not skipped: the same object gets a full exit and enter, and subscribers hear
// the type again.
TEST_F(StateMachineTest, ChangingToTheCurrentTypeReentersAndPublishesAgain) {
  machine.Start();
  PetMachine::StateBase* idle = machine.CurrentState();
  Disposable d = RecordPublications();
  pet.log.clear();
  machine.ChangeState(PetStateType::Idle);
  EXPECT_EQ(pet.log, (TransitionLog{"Idle:Exit", "Idle:Enter", "published Idle"}));
  EXPECT_EQ(machine.CurrentState(), idle);
}

TEST_F(StateMachineTest, LateSubscriberGetsOnlyTheCurrentType) {
  machine.Start();
  machine.ChangeState(PetStateType::Eat);
  machine.ChangeState(PetStateType::Hungry);
  std::vector<PetStateType> seen;
  Disposable d = machine.StateTypeObservable().Subscribe([&seen](PetStateType t) { seen.push_back(t); });
  // Idle and Eat were published before the subscription and are not replayed; only the latest
  // value is.
  EXPECT_EQ(seen, (std::vector<PetStateType>{PetStateType::Hungry}));
}

TEST_F(StateMachineTest, TransitionFromInsideOnEnterPublishesTheFinalTypeTwice) {
  machine.Start();
  Disposable d = RecordPublications();
  // The inner change runs to its end inside Eat's OnEnter. Eat receives an exit, so it is already
  // the current state when its OnEnter runs.
  pet.onEnter[PetStateType::Eat] = [this] { machine.ChangeState(PetStateType::Hungry); };
  pet.log.clear();
  machine.ChangeState(PetStateType::Eat);
  // The inner change publishes Hungry, then the outer one resumes and publishes the type that is
  // current by then, Hungry again. Eat is never published.
  EXPECT_EQ(pet.log, (TransitionLog{"Idle:Exit", "Eat:Enter", "Eat:Exit", "Hungry:Enter", "published Hungry",
                                    "published Hungry"}));
  EXPECT_EQ(machine.CurrentStateType(), PetStateType::Hungry);
}

TEST_F(StateMachineTest, StateMayChangeStateThroughItsBase) {
  machine.Start();
  // The cast holds because CreateState makes nothing but PetState objects.
  static_cast<PetState*>(machine.CurrentState())->ChangeState(PetStateType::Hungry);
  EXPECT_EQ(machine.CurrentStateType(), PetStateType::Hungry);
}

TEST_F(StateMachineTest, DestroyBeforeStartCompletesAndCallsNoState) {
  Disposable d = RecordPublications();
  pet.log.clear();
  machine.Destroy();
  EXPECT_EQ(pet.log, (TransitionLog{"completed"}));
  EXPECT_TRUE(machine.StateTypeObservable().IsCompleted());
  EXPECT_TRUE(machine.created.empty());
}

// Idle and Eat still have state objects here, yet only Hungry, the current one, is told.
// Completion is announced before that call, and the second Destroy adds nothing to the log.
TEST_F(StateMachineTest, DestroyTellsOnlyTheCurrentStateAndStopsPublishing) {
  machine.Start();
  machine.ChangeState(PetStateType::Eat);
  machine.ChangeState(PetStateType::Hungry);
  Disposable d = RecordPublications();
  pet.log.clear();
  machine.Destroy();
  machine.Destroy();
  EXPECT_EQ(pet.log, (TransitionLog{"completed", "Hungry:Destroy"}));
  pet.log.clear();
  machine.ChangeState(PetStateType::Idle);
  EXPECT_EQ(pet.log, (TransitionLog{"Hungry:Exit", "Idle:Enter"})) << "the transition runs, unpublished";
  EXPECT_TRUE(d.IsDisposed());
}

TEST_F(StateMachineTest, UnknownTypeIsRefusedAndTheMachineStaysPut) {
  machine.Start();
  PetMachine::StateBase* idle = machine.CurrentState();
  Disposable d = RecordPublications();
  pet.log.clear();
  // Being static, the counter can be used by the sink without a capture. It is reset on the next
  // line because its value would otherwise carry over when the test is repeated in one process.
  static int errors = 0;
  errors = 0;
  platform::Log::SetSink([](platform::Log::Level level, std::string_view) {
    if (level == platform::Log::Level::Error) ++errors;
  });
  machine.ChangeState(PetStateType::Unknown);
  // The sink is removed before the checks, so their outcome cannot leave it installed for later
  // tests.
  platform::Log::SetSink(nullptr);
  EXPECT_EQ(errors, 1);
  // Not even "Idle:Exit" is logged, so the new state must be obtained before the current one is
  // exited.
  EXPECT_TRUE(pet.log.empty());
  EXPECT_EQ(machine.CurrentState(), idle);
  EXPECT_EQ(machine.CurrentStateType(), PetStateType::Idle);
}
