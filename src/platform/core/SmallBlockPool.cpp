#include "platform/core/SmallBlockPool.h"

#include <array>
#include <new>
#include <vector>

// Under AddressSanitizer a kept block is poisoned, so a use after free is
// still caught although the memory is not given back.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUENBY_SMALL_BLOCKS_POISON 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUENBY_SMALL_BLOCKS_POISON 1
#endif
#ifdef QUENBY_SMALL_BLOCKS_POISON
#include <sanitizer/asan_interface.h>
#define QUENBY_POISON_BLOCK(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define QUENBY_UNPOISON_BLOCK(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define QUENBY_POISON_BLOCK(p, n) ((void)(p), (void)(n))
#define QUENBY_UNPOISON_BLOCK(p, n) ((void)(p), (void)(n))
#endif

namespace platform {
namespace {

constexpr std::size_t SmallBlockGrain = 64;
constexpr std::size_t SmallBlockClasses = 64;  // up to 4 KB

struct SmallBlockLists {
  std::array<std::vector<void*>, SmallBlockClasses> free;
  ~SmallBlockLists();
};
// Trivially destroyed, so it can still be read while the thread's objects go.
thread_local bool smallBlockListsAlive = false;

SmallBlockLists::~SmallBlockLists() {
  smallBlockListsAlive = false;
  for (size_t sizeClass = 0; sizeClass < free.size(); ++sizeClass) {
    for (void* block : free[sizeClass]) {
      QUENBY_UNPOISON_BLOCK(block, sizeClass * SmallBlockGrain);
      ::operator delete(block);
    }
    free[sizeClass].clear();
  }
}

SmallBlockLists& Lists() {
  thread_local SmallBlockLists lists;
  smallBlockListsAlive = true;
  return lists;
}

std::size_t SmallBlockClass(std::size_t size) { return (size + SmallBlockGrain - 1) / SmallBlockGrain; }

}  // namespace

void* AllocateSmallBlock(std::size_t size) {
  const std::size_t sizeClass = SmallBlockClass(size);
  if (sizeClass >= SmallBlockClasses) return ::operator new(size);
  std::vector<void*>& list = Lists().free[sizeClass];
  if (!list.empty()) {
    void* block = list.back();
    list.pop_back();
    QUENBY_UNPOISON_BLOCK(block, sizeClass * SmallBlockGrain);
    return block;
  }
  return ::operator new(sizeClass * SmallBlockGrain);
}

void FreeSmallBlock(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t sizeClass = SmallBlockClass(size);
  if (sizeClass >= SmallBlockClasses || !smallBlockListsAlive) {
    ::operator delete(block);
    return;
  }
  std::vector<void*>& list = Lists().free[sizeClass];
  try {
    list.push_back(block);
    QUENBY_POISON_BLOCK(block, sizeClass * SmallBlockGrain);
  } catch (...) {
    ::operator delete(block);  // no room to keep it: give it back
  }
}

}  // namespace platform
