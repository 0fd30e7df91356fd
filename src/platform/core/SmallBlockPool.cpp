#include "platform/core/SmallBlockPool.h"

#include <algorithm>
#include <array>
#include <new>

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

// A kept block holds the next kept block of its size in its first bytes, so
// keeping one never asks the heap for list storage: a pool that reaches a new
// peak mid-game grows by the block alone.
struct SmallBlockLists {
  std::array<void*, SmallBlockClasses> free{};
  ~SmallBlockLists();
};
// Trivially destroyed, so it can still be read while the thread's objects go.
thread_local bool smallBlockListsAlive = false;

void* SmallBlockTake(void*& head, std::size_t bytes) {
  void* block = head;
  QUENBY_UNPOISON_BLOCK(block, bytes);
  head = *static_cast<void**>(block);
  return block;
}

SmallBlockLists::~SmallBlockLists() {
  smallBlockListsAlive = false;
  for (size_t sizeClass = 0; sizeClass < free.size(); ++sizeClass) {
    while (free[sizeClass] != nullptr) ::operator delete(SmallBlockTake(free[sizeClass], sizeClass * SmallBlockGrain));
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
  // A zero-byte request still gets a block of the first step.
  const std::size_t bytes = std::max<std::size_t>(sizeClass, 1) * SmallBlockGrain;
  void*& head = Lists().free[std::max<std::size_t>(sizeClass, 1)];
  if (head != nullptr) return SmallBlockTake(head, bytes);
  return ::operator new(bytes);
}

void FreeSmallBlock(void* block, std::size_t size) noexcept {
  if (block == nullptr) return;
  const std::size_t sizeClass = SmallBlockClass(size);
  if (sizeClass >= SmallBlockClasses || !smallBlockListsAlive) {
    ::operator delete(block);
    return;
  }
  const std::size_t bytes = std::max<std::size_t>(sizeClass, 1) * SmallBlockGrain;
  void*& head = Lists().free[std::max<std::size_t>(sizeClass, 1)];
  *static_cast<void**>(block) = head;
  head = block;
  QUENBY_POISON_BLOCK(block, bytes);
}

}  // namespace platform
