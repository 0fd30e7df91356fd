#pragma once

#include <cstddef>

namespace testing_support {

// Counts heap allocations (malloc and operator new) made on this thread while
// it is alive, to prove that a steady-state path allocates nothing.
//   AllocationCounter counter;
//   Work();
//   EXPECT_EQ(counter.Count(), 0u);
// Under AddressSanitizer it listens to the sanitizer's allocation hooks;
// otherwise it replaces the global operator new.
class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;

  size_t Count() const;

 private:
  size_t start;
};

}  // namespace testing_support
