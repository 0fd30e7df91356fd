/*
 * Replaces the global operator new and delete so that each allocation through them adds one to an
 * atomic counter and reports its usable size to HeapUsage, and each free takes the same size off
 * again.
 */
#include "AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/core/HeapUsage.h"

namespace {
std::atomic<int64_t> allocations{0};

// The bytes held are counted as the game's executable counts them, so a
// benchmark can report the game's own heap.
void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken below for exhausted memory.
  if (size == 0) size = 1;
  if (void* p = std::malloc(size)) {
    platform::HeapUsage::RecordAllocated(malloc_usable_size(p));
    return p;
  }
  throw std::bad_alloc();
}

void Free(void* p) noexcept {
  if (p == nullptr) return;
  // The size has to be read while the block is still allocated.
  platform::HeapUsage::RecordFreed(malloc_usable_size(p));
  std::free(p);
}

const bool allocationCounterMarked = [] {
  platform::HeapUsage::MarkCounting();
  return true;
}();
}  // namespace

int64_t bench::AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* p) noexcept { Free(p); }
void operator delete[](void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete[](void* p, std::size_t) noexcept { Free(p); }
