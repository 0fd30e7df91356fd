#pragma once

#include <cstddef>
#include <memory>
#include <utility>

namespace platform {

// Per-thread free lists of small blocks, in 64-byte steps up to 4 KB: the
// short-lived helpers of every frame (routine frames, subscriptions, work
// tasks) reuse the blocks of the ones that ended instead of asking the heap.
// Larger blocks go to the heap as usual.
void* AllocateSmallBlock(std::size_t size);
void FreeSmallBlock(void* block, std::size_t size) noexcept;

template <class T>
struct SmallBlockAllocator {
  using value_type = T;
  SmallBlockAllocator() = default;
  template <class U>
  SmallBlockAllocator(const SmallBlockAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocateSmallBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { FreeSmallBlock(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const SmallBlockAllocator<U>&) const noexcept {
    return true;
  }
};

// std::make_shared from the small-block pool.
template <class T, class... Args>
std::shared_ptr<T> MakePooledShared(Args&&... args) {
  return std::allocate_shared<T>(SmallBlockAllocator<T>(), std::forward<Args>(args)...);
}

}  // namespace platform
