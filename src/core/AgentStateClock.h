#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

namespace platform {
class Component;
}

// The clock of one agent's state machine: which state it is in and since when
// (game time). Every machine registers its clock while it lives, so a long run
// can ask whether some agent has been stuck in one state for too long.
class AgentStateClock {
 public:
  // How long a state may last unless it says otherwise: every errand of a
  // visitor, an animal or a staff member ends well within it.
  static constexpr double DefaultMaxStateSeconds = 600.0;
  static constexpr double Unbounded = std::numeric_limits<double>::infinity();

  AgentStateClock();
  virtual ~AgentStateClock();
  AgentStateClock(const AgentStateClock&) = delete;
  AgentStateClock& operator=(const AgentStateClock&) = delete;

  // Game time of the last transition; the machine's creation before its first.
  double StateEnteredAt() const { return enteredAt; }
  // The longest the current state may last, by its own account.
  virtual double MaxStateSeconds() const = 0;
  // "Tamberlin::Visitor::VisitorStateType::Checkout", for a log line.
  virtual std::string DescribeState() const = 0;

  // The agent's controller when the machine's owner is a component (the
  // machine lives inside it, so it is valid as long as the clock); none otherwise.
  const platform::Component* Owner() const { return owner; }

  // Every clock alive now, in no particular order.
  static std::span<AgentStateClock* const> All();

 protected:
  void MarkStateEntered();
  void SetOwner(const platform::Component* component) { owner = component; }
  static std::string DescribeState(const char* mangledEnumName, int64_t value, std::string_view name);

 private:
  double enteredAt = 0.0;
  const platform::Component* owner = nullptr;
  size_t slot = 0;
};
