#include "support/AllocationCounter.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define QUENBY_ALLOCATION_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENBY_ALLOCATION_HOOKS 1
#endif
#endif

#if defined(QUENBY_ALLOCATION_HOOKS)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                         void (*freeHook)(const volatile void*));
#endif

namespace testing_support {
namespace {

std::atomic<int64_t> allocations{0};
std::atomic<int> counters{0};

#if defined(QUENBY_ALLOCATION_HOOKS)
void OnMalloc(const volatile void*, size_t) {
  if (counters.load(std::memory_order_relaxed) > 0) allocations.fetch_add(1, std::memory_order_relaxed);
}
void OnFree(const volatile void*) {}

bool InstallHooks() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
  return installed;
}
#else
bool InstallHooks() { return false; }
#endif

}  // namespace

AllocationCounter::AllocationCounter() {
  InstallHooks();
  counters.fetch_add(1);
  start = allocations.load();
}

AllocationCounter::~AllocationCounter() { counters.fetch_sub(1); }

int64_t AllocationCounter::Count() const { return allocations.load() - start; }

bool AllocationCounter::Available() {
  static const bool counts = [] {
    if (!InstallHooks()) return false;
    // Probe once that the hooks really see allocations.
    AllocationCounter probe;
    void* (*volatile allocate)(size_t) = std::malloc;
    void* p = allocate(32);
    std::free(p);
    return probe.Count() > 0;
  }();
  return counts;
}

}  // namespace testing_support
