#include "platform/core/SmallBlockPool.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct SmallBlockPoolProbe {
  explicit SmallBlockPoolProbe(int& alive) : alive(alive) { ++alive; }
  ~SmallBlockPoolProbe() { --alive; }
  int& alive;
  char payload[40] = {};
};

TEST(SmallBlockPool, AFreedBlockIsHandedOutAgainForTheSameSizeOnly) {
  void* first = platform::AllocateSmallBlock(100);
  platform::FreeSmallBlock(first, 100);
  void* again = platform::AllocateSmallBlock(120);  // same 64-byte step (65..128)
  EXPECT_EQ(again, first);
  void* other = platform::AllocateSmallBlock(40);  // another step: not that block
  EXPECT_NE(other, first);
  platform::FreeSmallBlock(again, 120);
  platform::FreeSmallBlock(other, 40);

  // Beyond the largest step the heap serves every block; it is never kept.
  void* big = platform::AllocateSmallBlock(64 * 1024);
  ASSERT_NE(big, nullptr);
  platform::FreeSmallBlock(big, 64 * 1024);
}

TEST(SmallBlockPool, PooledSharedObjectsAreBuiltAndDestroyedLikeMakeShared) {
  int alive = 0;
  std::weak_ptr<SmallBlockPoolProbe> watch;
  {
    auto probe = platform::MakePooledShared<SmallBlockPoolProbe>(alive);
    watch = probe;
    EXPECT_EQ(alive, 1);
    std::shared_ptr<SmallBlockPoolProbe> copy = probe;
    probe.reset();
    EXPECT_EQ(alive, 1) << "a copy keeps it";
  }
  EXPECT_EQ(alive, 0);
  EXPECT_TRUE(watch.expired());
  // The block of the dead one serves the next of its size.
  auto next = platform::MakePooledShared<SmallBlockPoolProbe>(alive);
  EXPECT_EQ(alive, 1);
}

}  // namespace
