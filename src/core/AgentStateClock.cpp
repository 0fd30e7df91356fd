/*
 * Keeps a process-wide list of pointers to the living state clocks and builds the text that names
 * a state. The constructor appends and the destructor removes, with each clock remembering its own
 * index so that removal needs no search. The list has no lock, and a span from All is good only
 * until the next clock is made or destroyed.
 */
#include "core/AgentStateClock.h"

#include <cxxabi.h>

#include <cstdlib>
#include <vector>

#include "platform/core/Time.h"

namespace {
std::vector<AgentStateClock*>& AgentStateClockRegistry() {
  static std::vector<AgentStateClock*> clocks = [] {
    std::vector<AgentStateClock*> list;
    list.reserve(1024);  // a crowded zone's agents fit without regrowing mid-game
    return list;
  }();
  return clocks;
}
}  // namespace

AgentStateClock::AgentStateClock() : enteredAt(platform::Time::timeAsDouble()) {
  std::vector<AgentStateClock*>& clocks = AgentStateClockRegistry();
  slot = clocks.size();
  clocks.push_back(this);
}

AgentStateClock::~AgentStateClock() {
  std::vector<AgentStateClock*>& clocks = AgentStateClockRegistry();
  if (slot < clocks.size() && clocks[slot] == this) {
    // The last clock fills the gap: with A, B, C, removing A moves C to index 0 and leaves C, B.
    clocks[slot] = clocks.back();
    clocks[slot]->slot = slot;
    clocks.pop_back();
  }
}

std::span<AgentStateClock* const> AgentStateClock::All() { return AgentStateClockRegistry(); }

void AgentStateClock::MarkStateEntered() { enteredAt = platform::Time::timeAsDouble(); }

std::string AgentStateClock::DescribeState(const char* mangledEnumName, int64_t value, std::string_view name) {
  int status = 0;
  char* readable = abi::__cxa_demangle(mangledEnumName, nullptr, nullptr, &status);
  std::string text = status == 0 && readable != nullptr ? readable : mangledEnumName;
  // __cxa_demangle hands over malloc'ed memory, so it is released with free, which accepts null.
  std::free(readable);
  text += "::";
  text += name.empty() ? std::to_string(value) : std::string(name);
  return text;
}
