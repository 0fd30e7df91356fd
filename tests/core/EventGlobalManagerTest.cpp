/*
 * Tests the relays that carry game events to component methods, and the manager that raises a tick
 * for every second of game time. Listeners append their names to one shared vector, so a single
 * comparison shows who was called, how often and in what order. A listener is identified by object
 * and method together, and it leaves either by removal or when its object is destroyed.
 */
#include "core/EventGlobalManager.h"

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "support/HeadlessEngine.h"

namespace {

class Ear : public platform::Component {
 public:
  std::vector<std::string>* heard = nullptr;
  std::string name;
  void Hear() { heard->push_back(name); }
  void HearTwice() { heard->push_back(name + "!"); }
  void HearMoney(bool ok) { heard->push_back(name + (ok ? "+" : "-")); }
  void LeaveOnHearing() {
    heard->push_back(name);
    // Removes itself from inside the call, so the relay's list changes while Invoke is still
    // walking it. The relay pointer must be set before the relay is raised.
    relay->RemoveListener(*this, &Ear::LeaveOnHearing);
  }
  Relay<>* relay = nullptr;
};

class EventGlobalManagerTest : public testing_support::HeadlessEngine {
 protected:
  Ear& MakeEar(const std::string& name) {
    Ear& ear = Create(name).AddComponent<Ear>();
    ear.name = name;
    // Every ear made here writes to the fixture's one vector, which keeps the order across objects
    // visible.
    ear.heard = &heard;
    return ear;
  }
  std::vector<std::string> heard;
};

TEST_F(EventGlobalManagerTest, ARelayCallsEachListenerOnceInTheOrderAdded) {
  Relay<> relay;
  Ear& a = MakeEar("a");
  Ear& b = MakeEar("b");
  relay.AddListener(b, &Ear::Hear);
  relay.AddListener(a, &Ear::Hear);
  relay.AddListener(b, &Ear::Hear);       // already there: ignored
  relay.AddListener(b, &Ear::HearTwice);  // another method of the same object is another listener
  relay.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"b", "a", "b!"}));
  EXPECT_EQ(relay.ListenerCount(), 3u);
}

TEST_F(EventGlobalManagerTest, ListenersLeaveByValueOrWithTheirObject) {
  Relay<bool> relay;
  Ear& a = MakeEar("a");
  Ear& b = MakeEar("b");
  relay.AddListener(a, &Ear::HearMoney);
  relay.AddListener(b, &Ear::HearMoney);
  relay.RemoveListener(a, &Ear::HearMoney);
  relay.RemoveListener(a, &Ear::HearMoney);  // gone already: nothing happens
  relay.Invoke(true);
  platform::Destroy(b.gameObject());
  Step();
  relay.Invoke(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"b+"}));
  EXPECT_EQ(relay.ListenerCount(), 0u);
  relay.AddListener(a, &Ear::HearMoney);  // removed ones may come back
  relay.Invoke(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"b+", "a-"}));
}

TEST_F(EventGlobalManagerTest, AListenerMayLeaveWhileTheRelayIsRaised) {
  Relay<> relay;
  Ear& a = MakeEar("a");
  Ear& b = MakeEar("b");
  a.relay = &relay;
  relay.AddListener(a, &Ear::LeaveOnHearing);
  relay.AddListener(b, &Ear::Hear);
  relay.Invoke();
  relay.Invoke();
  // The listener after the leaving one is still reached in the first round, and the second round
  // reaches it alone.
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b", "b"}));
}

TEST_F(EventGlobalManagerTest, TheTickComesOncePerSecondOfGameTimeFromTheFirstFrame) {
  auto& events = Create("Events").AddComponent<EventGlobalManager>();
  Ear& ear = MakeEar("tick");
  events.OnEverySecondTick.AddListener(ear, &Ear::Hear);
  // Time reaches 0.95 s without a tick, then 3.05 s with ticks at 1, 2 and 3. Sixty frames at
  // double scale add two game seconds, up to 5.05, which gives ticks 4 and 5.
  Advance(0.95f);
  EXPECT_TRUE(heard.empty());
  Advance(2.1f);
  EXPECT_EQ(heard.size(), 3u);
  // Game time: a doubled time scale doubles the ticks per wall second.
  platform::Time::SetTimeScale(2.0f);
  Step(60);
  platform::Time::SetTimeScale(1.0f);
  EXPECT_EQ(heard.size(), 5u);
}

}  // namespace
