#pragma once

#include <string>

namespace bench {
// Runs the whole-frame, crowd-step and trigger-pass scaling benchmarks
// `repetitions` times and writes scaling.md (the fastest times, the growth
// exponents) and scaling.png (cost per agent against agents) to `folder`.
int RunScalingReport(const std::string& folder, int repetitions);
}  // namespace bench
