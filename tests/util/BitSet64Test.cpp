/*
 * Checks the 64-bit flag set, where positions wrap at 64 and the JSON form is an object with the
 * signed value under "set".
 */
#include "util/BitSet64.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

TEST(BitSet64, PositionsWrapModulo64) {
  BitSet64 bits;
  bits.SetBit(63);
  EXPECT_EQ(bits.Value(), INT64_MIN);
  bits.SetBit(65);  // bit 1
  EXPECT_TRUE(bits[1]);
  bits.SetBit(40);
  EXPECT_TRUE(bits.IsSet(40));
  EXPECT_FALSE(bits.IsSet(8));  // 40 is not wrapped to 8 as a 32-bit set would
  bits.ClearBit(-1);            // bit 63
  EXPECT_EQ(bits.Value(), (int64_t{1} << 40) | 2);
  bits.SetBit(40, false);
  EXPECT_EQ(bits.Value(), 2);
  bits.ClearAll();
  EXPECT_EQ(bits.Value(), 0);
}

TEST(BitSet64, StoredFormIsASetObject) {
  BitSet64 bits;
  bits.SetBit(40);
  // Bit 40 is 2 to the power of 40, a number that needs more than 32 bits in the stored form.
  EXPECT_EQ(nlohmann::json(bits).dump(), R"({"set":1099511627776})");
  EXPECT_EQ(nlohmann::json::parse(R"({"set":1099511627776})").get<BitSet64>(), bits);
}

}  // namespace
