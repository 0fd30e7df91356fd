/*
 * Checks that a state machine is in a shared list of clocks for as long as it exists, and that its
 * clock reports when the current state was entered and how long that state may last. A small
 * machine template supplies the states: one chosen type has no time limit, the others get 30
 * seconds. The tests drive it through Start, ChangeState and Destroy while the headless engine
 * moves game time forward. The list is reached through static calls, so its size is compared with
 * a starting value instead of a fixed number.
 */
#include "core/AgentStateClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>

#include "core/StateMachine.h"
#include "platform/core/Time.h"
#include "platform/data/EnumNames.h"
#include "support/HeadlessEngine.h"

namespace {

enum class ClockDogStateType { Sleep = 0, Fetch = 1 };
inline constexpr platform::EnumEntry<ClockDogStateType> ClockDogStateTypeNames[] = {
    {ClockDogStateType::Sleep, "Sleep"},
    {ClockDogStateType::Fetch, "Fetch"},
};
// The argument's value is ignored; its type alone selects this overload, so generic code can find
// the table through argument-dependent lookup. An enum without such a function, like the cat's
// below, is described by number.
constexpr std::span<const platform::EnumEntry<ClockDogStateType>> EnumEntries(ClockDogStateType) {
  return ClockDogStateTypeNames;
}
// Prowl is 7 although it is the second entry, so a description built from the position instead of
// the value would show up in the test.
enum class ClockCatStateType { Nap = 0, Prowl = 7 };  // no names

struct ClockDog {};

template <class TStateType>
class ClockPetMachine : public Tamberlin::StateMachine::StateMachine<ClockDog, TStateType> {
  using Base = Tamberlin::StateMachine::StateMachine<ClockDog, TStateType>;

 public:
  ClockPetMachine(ClockDog& dog, TStateType initial, TStateType restful)
      : Base(dog, initial), restful(restful) {}

 protected:
  class PetState : public Base::StateBase {
   public:
    PetState(Base& machine, TStateType type, bool rests) : Base::StateBase(machine), type(type), rests(rests) {}
    TStateType StateType() const override { return type; }
    void OnEnter() override {}
    void Update() override {}
    void OnExit() override {}
    void OnDestroy() override {}
    // The limit is fixed when the state is made: a resting state reports Unbounded, any other 30
    // seconds.
    double MaxSeconds() const override { return rests ? AgentStateClock::Unbounded : 30.0; }

   private:
    TStateType type;
    bool rests;
  };
  std::unique_ptr<typename Base::StateBase> CreateState(TStateType type) override {
    // The comparison with restful decides the limit, so the same state type can be bounded in one
    // machine and unbounded in another.
    return std::make_unique<PetState>(*this, type, type == restful);
  }

 private:
  TStateType restful;
};

bool ClockIsListed(const AgentStateClock& clock) {
  const auto all = AgentStateClock::All();
  return std::find(all.begin(), all.end(), &clock) != all.end();
}

class AgentStateClockTest : public testing_support::HeadlessEngine {
 protected:
  ClockDog dog;
};

TEST_F(AgentStateClockTest, AMachineIsListedWhileItLivesAndTheOthersStayListed) {
  // Clocks from elsewhere may already be listed, so only the difference from this count is tested.
  const size_t before = AgentStateClock::All().size();
  auto first = std::make_unique<ClockPetMachine<ClockDogStateType>>(dog, ClockDogStateType::Sleep,
                                                                    ClockDogStateType::Sleep);
  auto second = std::make_unique<ClockPetMachine<ClockDogStateType>>(dog, ClockDogStateType::Sleep,
                                                                     ClockDogStateType::Sleep);
  auto third = std::make_unique<ClockPetMachine<ClockDogStateType>>(dog, ClockDogStateType::Sleep,
                                                                    ClockDogStateType::Sleep);
  EXPECT_EQ(AgentStateClock::All().size(), before + 3);
  first.reset();  // from the middle of the list: the last one moves into its place
  EXPECT_EQ(AgentStateClock::All().size(), before + 2);
  EXPECT_TRUE(ClockIsListed(*second));
  EXPECT_TRUE(ClockIsListed(*third));
  third.reset();
  second.reset();
  EXPECT_EQ(AgentStateClock::All().size(), before);
}

TEST_F(AgentStateClockTest, EveryTransitionRestartsTheClockAndTheStateSetsTheBound) {
  ClockPetMachine<ClockDogStateType> machine(dog, ClockDogStateType::Sleep, ClockDogStateType::Sleep);
  EXPECT_EQ(machine.MaxStateSeconds(), AgentStateClock::Unbounded) << "not started: nothing to bound";
  machine.Start();
  EXPECT_EQ(machine.MaxStateSeconds(), AgentStateClock::Unbounded) << "sleeping may last";
  Advance(2.0f);
  machine.ChangeState(ClockDogStateType::Fetch);
  // No frame runs between the transition and this reading, so the entry time must match it. The
  // 1.9 leaves room for rounding 2.0 seconds to whole frames.
  const double fetched = platform::Time::timeAsDouble();
  EXPECT_GT(fetched, 1.9);
  EXPECT_DOUBLE_EQ(machine.StateEnteredAt(), fetched);
  EXPECT_EQ(machine.MaxStateSeconds(), 30.0);
  // Without this second the repeated transition would carry the same time as the first, and a
  // clock that failed to restart would go unnoticed.
  Advance(1.0f);
  machine.ChangeState(ClockDogStateType::Fetch);  // the same state again counts as new
  EXPECT_DOUBLE_EQ(machine.StateEnteredAt(), platform::Time::timeAsDouble());
  EXPECT_GT(machine.StateEnteredAt(), fetched);
  machine.Destroy();
  EXPECT_EQ(machine.MaxStateSeconds(), AgentStateClock::Unbounded) << "a destroyed agent is not stuck";
}

TEST_F(AgentStateClockTest, TheDescriptionNamesTheKindAndTheState) {
  ClockPetMachine<ClockDogStateType> dogMachine(dog, ClockDogStateType::Fetch, ClockDogStateType::Sleep);
  dogMachine.Start();
  const std::string named = dogMachine.DescribeState();
  EXPECT_NE(named.find("ClockDogStateType::Fetch"), std::string::npos) << named;
  ClockPetMachine<ClockCatStateType> catMachine(dog, ClockCatStateType::Prowl, ClockCatStateType::Nap);
  catMachine.Start();
  const std::string numbered = catMachine.DescribeState();
  EXPECT_NE(numbered.find("ClockCatStateType::7"), std::string::npos) << numbered;
}

}  // namespace
