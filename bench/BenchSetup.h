#pragma once

#include <string>

namespace benchmark {
class State;
}

// A benchmark whose set-up failed stops with this message instead of timing
// something else; the run then ends with a failure status.
namespace bench {
void Fail(benchmark::State& state, const std::string& message);
bool AnyFailed();
}  // namespace bench
