/*
 * Keeps running totals of allocated bytes in relaxed atomics, and asks malloc separately for its
 * own total.
 */
#include "platform/core/HeapUsage.h"

#include <malloc.h>

#include <atomic>

namespace platform {
namespace {
std::atomic<int64_t> heapUsageLive{0};
std::atomic<int64_t> heapUsagePeak{0};
std::atomic<bool> heapUsageCounting{false};
}  // namespace

void HeapUsage::RecordAllocated(size_t bytes) {
  const int64_t now = heapUsageLive.fetch_add(static_cast<int64_t>(bytes), std::memory_order_relaxed) +
                      static_cast<int64_t>(bytes);
  int64_t peak = heapUsagePeak.load(std::memory_order_relaxed);
  // A failed exchange reloads `peak`, so the loop also ends when another thread has stored a
  // higher mark. With 100 bytes live and a peak of 120, allocating 50 raises the peak to 150.
  while (now > peak && !heapUsagePeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

void HeapUsage::RecordFreed(size_t bytes) {
  heapUsageLive.fetch_sub(static_cast<int64_t>(bytes), std::memory_order_relaxed);
}

void HeapUsage::MarkCounting() { heapUsageCounting.store(true, std::memory_order_relaxed); }
bool HeapUsage::IsCounting() { return heapUsageCounting.load(std::memory_order_relaxed); }
int64_t HeapUsage::LiveBytes() { return heapUsageLive.load(std::memory_order_relaxed); }
int64_t HeapUsage::PeakBytes() { return heapUsagePeak.load(std::memory_order_relaxed); }

int64_t HeapUsage::MallocBytes() {
  const struct mallinfo2 info = mallinfo2();
  // Blocks that malloc maps directly are counted in hblkhd, not in uordblks.
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

}  // namespace platform
