/*
 * Checks the bit helpers that change a plain integer in place. Both widths reduce a position
 * modulo 32, the 16-bit one too, so half of its positions name a bit it does not have.
 */
#include "util/BitSetUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(BitSetUtils, IntFormWrapsPositionsModulo32) {
  int32_t value = 0;
  BitSetUtils::SetBit(value, 33);
  EXPECT_EQ(value, 2);
  BitSetUtils::SetBit(value, 31);
  EXPECT_EQ(value, INT32_MIN | 2);
  EXPECT_TRUE(BitSetUtils::IsSet(value, -1));
  BitSetUtils::ClearBit(value, 1);
  EXPECT_EQ(value, INT32_MIN);
  BitSetUtils::ClearAll(value);
  EXPECT_EQ(value, 0);
}

TEST(BitSetUtils, ShortFormIgnoresPositions16To31) {
  for (int position = 16; position < 32; ++position) {
    // Starting from all ones for clearing and from zero for setting makes a stray change visible
    // in either direction.
    uint16_t value = 0xffff;
    BitSetUtils::ClearBit(value, position);
    EXPECT_EQ(value, 0xffff) << position;
    EXPECT_FALSE(BitSetUtils::IsSet(value, position)) << position;
    uint16_t empty = 0;
    BitSetUtils::SetBit(empty, position);
    EXPECT_EQ(empty, 0) << position;
  }
}

TEST(BitSetUtils, ShortFormUsesTheLow16AndWrapsAt32) {
  uint16_t value = 0;
  BitSetUtils::SetBit(value, 15);
  BitSetUtils::SetBit(value, 34);  // 34 mod 32 = bit 2
  EXPECT_EQ(value, 0x8004);
  EXPECT_TRUE(BitSetUtils::IsSet(value, 2));
  // 47 mod 32 is 15, so the top bit goes; wrapping at 16 would give the same bit here, but not for
  // positions 16 to 31.
  BitSetUtils::ClearBit(value, 47);  // bit 15
  EXPECT_EQ(value, 0x0004);
  BitSetUtils::ClearAll(value);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(BitSetUtils::one_uint, 1u);
  EXPECT_EQ(BitSetUtils::one_ushort, 1u);
}

}  // namespace
