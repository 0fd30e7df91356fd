/*
 * Checks a set of 32 flags kept in one signed integer, from single bits to its JSON form.
 * Positions are reduced modulo 32 before use, so no position is out of range and distant ones
 * share a bit. Because the value is signed, a set with bit 31 in it reads as negative.
 */
#include "util/BitSet32.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TEST(BitSet32, PositionsWrapModulo32) {
  struct Case {
    int position;
    int32_t expected;
  };
  // Negative positions count back from the top: -1 is bit 31 and -32 is bit 0. 65 leaves 1, so the
  // value is 2.
  const Case cases[] = {{0, 1}, {1, 2}, {31, INT32_MIN}, {32, 1}, {33, 2}, {-1, INT32_MIN}, {-32, 1}, {65, 2}};
  for (const Case& c : cases) {
    BitSet32 bits;
    bits.SetBit(c.position);
    EXPECT_EQ(bits.Value(), c.expected) << c.position;
    EXPECT_TRUE(bits.IsSet(c.position)) << c.position;
    EXPECT_TRUE(bits[c.position]) << c.position;
  }
}

TEST(BitSet32, SetClearAndReadBits) {
  BitSet32 bits;
  bits.SetBit(0);
  bits.SetBit(2);
  EXPECT_EQ(bits.Value(), 5);
  EXPECT_FALSE(bits[1]);
  bits.SetBit(2, false);
  EXPECT_EQ(bits.Value(), 1);
  bits.SetBit(4, true);
  EXPECT_EQ(bits.Value(), 17);
  bits.ClearBit(32);  // bit 0
  EXPECT_EQ(bits.Value(), 16);
  bits.ClearBit(3);  // already clear
  EXPECT_EQ(bits.Value(), 16);
  bits.SetBit(31);
  bits.ClearAll();
  EXPECT_EQ(bits.Value(), 0);
}

TEST(BitSet32, AllSetHasEveryBit) {
  const BitSet32 all(BitSet32::AllSet());
  EXPECT_EQ(all.Value(), -1);
  for (int i = 0; i < 32; ++i) EXPECT_TRUE(all[i]) << i;
}

TEST(BitSet32, StoredFormIsASetObject) {
  BitSet32 bits;
  bits.SetBit(0);
  bits.SetBit(2);
  EXPECT_EQ(nlohmann::json(bits).dump(), R"({"set":5})");
  EXPECT_EQ(nlohmann::ordered_json(BitSet32(BitSet32::AllSet())).dump(), R"({"set":-1})");
  // Bit 31 alone is the lowest int32 value and has to survive reading without a change of sign.
  EXPECT_EQ(nlohmann::json::parse(R"({"set":-2147483648})").get<BitSet32>(), BitSet32(INT32_MIN));
  EXPECT_EQ(nlohmann::ordered_json::parse(R"({"set":5})").get<BitSet32>(), bits);
}

}  // namespace
