#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// What the program holds on the heap. The counts of operator new are kept
// only when a counting allocator is linked in (the game's executable, not the
// sanitizer builds); malloc's total also holds what C libraries take directly,
// such as the software GL driver.
class HeapUsage {
 public:
  // Called by the counting allocator; cheap and thread-safe.
  static void RecordAllocated(size_t bytes);
  static void RecordFreed(size_t bytes);
  static void MarkCounting();

  static bool IsCounting();
  // Live bytes and the high-water mark of operator new.
  static int64_t LiveBytes();
  static int64_t PeakBytes();
  // Everything malloc has handed out and not taken back.
  static int64_t MallocBytes();
};

}  // namespace platform
