/*
 * Counts heap allocations per thread while a counter object is alive. Under AddressSanitizer a
 * malloc hook feeds the count; otherwise replaced global new operators do. Both paths end in one
 * function that counts only while a counter is active on the thread.
 */
#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define QUENBY_COUNT_WITH_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENBY_COUNT_WITH_SANITIZER 1
#endif
#endif

namespace {

// Never reset; each counter subtracts the total it saw at its start, so nested counters work.
thread_local size_t allocations = 0;
thread_local int activeCounters = 0;

void CountAllocation() {
  if (activeCounters > 0) ++allocations;
}

}  // namespace

#if defined(QUENBY_COUNT_WITH_SANITIZER)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));

namespace {

void OnMalloc(const volatile void*, size_t) { CountAllocation(); }
void OnFree(const volatile void*) {}

void InstallHooksOnce() {
  // The static initialiser runs once, so further counters do not register the hooks again.
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  (void)installed;
}

}  // namespace

#else

// Without the sanitizer, the global operator new of the test binary counts.
void* operator new(size_t size) {
  CountAllocation();
  // malloc(0) may return null, which would look like a failure.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new(size_t size, std::align_val_t alignment) {
  CountAllocation();
  const size_t a = static_cast<size_t>(alignment);
  // The size is rounded up to a multiple of the alignment: 20 bytes at 16 become 32.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }

namespace {
void InstallHooksOnce() {}
}  // namespace

#endif

namespace testing_support {

AllocationCounter::AllocationCounter() : start(allocations) {
  InstallHooksOnce();
  ++activeCounters;
}

AllocationCounter::~AllocationCounter() { --activeCounters; }

size_t AllocationCounter::Count() const { return allocations - start; }

}  // namespace testing_support
