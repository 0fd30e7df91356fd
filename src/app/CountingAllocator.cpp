// operator new for the game's executable: malloc underneath, with the bytes
// held counted, so a run can tell the game's own heap from what the libraries
// (the GL driver above all) take. Left out of the sanitizer builds, whose
// allocator must stay in charge.
#include <malloc.h>

#include <cstdlib>
#include <new>

#include "platform/core/HeapUsage.h"

namespace {

// Reports failure by returning null, so that the throwing and the nothrow operators can share it.
// The plain operators pass an alignment of 0, which takes the malloc branch.
void* CountingAllocate(std::size_t size, std::size_t alignment) {
  // operator new must give a non-null pointer even for zero bytes, while malloc(0) may return
  // null, which the callers would take for exhausted memory.
  if (size == 0) size = 1;
  void* p = nullptr;
  if (alignment <= alignof(std::max_align_t)) {
    p = std::malloc(size);
  } else if (posix_memalign(&p, alignment, size) != 0) {
    p = nullptr;
  }
  // Counts the usable size of the block, which can exceed the request, because CountingFree can
  // read that same figure back from the pointer alone. Counting the requested size would make the
  // two totals drift apart.
  if (p != nullptr) platform::HeapUsage::RecordAllocated(malloc_usable_size(p));
  return p;
}

void* CountingAllocateOrThrow(std::size_t size, std::size_t alignment) {
  if (void* p = CountingAllocate(size, alignment)) return p;
  throw std::bad_alloc();
}

void CountingFree(void* p) noexcept {
  if (p == nullptr) return;
  // The size has to be read before std::free, since afterwards the pointer may no longer be
  // examined.
  platform::HeapUsage::RecordFreed(malloc_usable_size(p));
  std::free(p);
}

// Runs during static initialisation. Other static initialisers may allocate before it, so
// RecordAllocated can be called ahead of MarkCounting.
const bool countingAllocatorMarked = [] {
  platform::HeapUsage::MarkCounting();
  return true;
}();

}  // namespace

void* operator new(std::size_t size) { return CountingAllocateOrThrow(size, 0); }
void* operator new[](std::size_t size) { return CountingAllocateOrThrow(size, 0); }
void* operator new(std::size_t size, std::align_val_t a) {
  return CountingAllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t size, std::align_val_t a) {
  return CountingAllocateOrThrow(size, static_cast<std::size_t>(a));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountingAllocate(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountingAllocate(size, 0); }
void operator delete(void* p) noexcept { CountingFree(p); }
void operator delete[](void* p) noexcept { CountingFree(p); }
void operator delete(void* p, std::size_t) noexcept { CountingFree(p); }
void operator delete[](void* p, std::size_t) noexcept { CountingFree(p); }
// Memory from posix_memalign is released with free like that from malloc, so the aligned forms
// need no path of their own.
void operator delete(void* p, std::align_val_t) noexcept { CountingFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { CountingFree(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { CountingFree(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { CountingFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountingFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountingFree(p); }
