#pragma once

#include <cstdint>

namespace testing_support {

// Counts heap allocations made while it is alive (steady-state checks: "a value
// delivered to existing subscribers allocates nothing"). Counting needs the
// sanitizer allocator of the debug preset; elsewhere Available() is false.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  int64_t Count() const;
  static bool Available();

 private:
  int64_t start;
};

}  // namespace testing_support
