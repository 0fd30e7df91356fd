/*
 * Checks that a 16-byte Guid splits into two 64-bit words and joins again without loss, first
 * through the GuidUtils functions and then through SerializableGuid. The sample holds sixteen
 * different bytes, so a swapped half or a wrong byte order changes the expected words.
 */
#include "util/SerializableGuid.h"

#include <gtest/gtest.h>

#include "util/GuidUtils.h"

namespace {

const Guid sample(Guid::Bytes{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee,
                              0xff});

TEST(GuidUtils, SplitsTheImageIntoLittleEndianWords) {
  uint64_t x = 0;
  uint64_t y = 0;
  GuidUtils::GuidTo2Int64(sample, x, y);
  EXPECT_EQ(x, 0xffeeddccbbaa9988ull);  // second 8 bytes
  // Read lowest byte first, 33 22 11 00 55 44 77 66 becomes 0x6677445500112233.
  EXPECT_EQ(y, 0x6677445500112233ull);  // first 8 bytes
  EXPECT_EQ(GuidUtils::GuidFrom2Int64(x, y), sample);
}

TEST(SerializableGuid, KeepsTheSecondHalfInLowAndTheFirstInHigh) {
  const SerializableGuid stored(sample);
  EXPECT_EQ(stored.low, 0xffeeddccbbaa9988ull);
  EXPECT_EQ(stored.high, 0x6677445500112233ull);
}

TEST(SerializableGuid, ConvertsBackToTheIdenticalGuid) {
  for (int i = 0; i < 50; ++i) {
    const Guid guid = Guid::NewGuid();
    const SerializableGuid stored(guid);
    EXPECT_EQ(stored.ToGuid(), guid);
    EXPECT_EQ(stored.ToString(), guid.ToString());
    EXPECT_EQ(stored.ToString('B'), guid.ToString('B'));
  }
  EXPECT_EQ(SerializableGuid(Guid::Empty), SerializableGuid::Empty);
}

TEST(SerializableGuid, EqualOnlyWhenBothHalvesAre) {
  EXPECT_EQ(SerializableGuid(1, 2), SerializableGuid(1, 2));
  EXPECT_NE(SerializableGuid(1, 2), SerializableGuid(1, 3));
  // The same numbers in swapped places must differ, so equality cannot be a test on their sum or
  // xor.
  EXPECT_NE(SerializableGuid(1, 2), SerializableGuid(2, 1));
}

TEST(SerializableGuid, HashCombinesTheFoldedHalves) {
  // low folds to 0x44444444, high to 0x66666666; 0x44444444 * 486187739 +
  // 0x66666666 wraps to 0x1a67d492.
  EXPECT_EQ(SerializableGuid(sample).GetHashCode(), 0x1a67d492);
  EXPECT_EQ(SerializableGuid::Empty.GetHashCode(), 0);
  // Each all-ones half folds to 0.
  EXPECT_EQ(SerializableGuid(~0ull, ~0ull).GetHashCode(), 0);
  // The low half folds to 1 ^ 0 = 1, which leaves the bare multiplier as the hash.
  EXPECT_EQ(SerializableGuid(0x0000000100000000ull, 0).GetHashCode(), 486187739);
  // 0xffffffff * 486187739 wraps around 32 bits.
  EXPECT_EQ(SerializableGuid(0x00000000ffffffffull, 5).GetHashCode(), -486187739 + 5);
}

}  // namespace
