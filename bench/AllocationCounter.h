#pragma once

#include <cstdint>

// Counts heap allocations made through operator new in the benchmark binary,
// so a benchmark can report allocations per steady frame.
namespace bench {
int64_t AllocationCount();
}  // namespace bench
