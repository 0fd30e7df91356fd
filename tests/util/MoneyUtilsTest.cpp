/*
 * Checks how amounts are shortened to K, M and B and how two amounts are added without overflow. A
 * single table of amounts feeds the returning form, the form that refills a string and the form
 * that writes to a fixed buffer, so the three cannot drift apart. The refilling forms are also run
 * repeatedly under an allocation counter.
 */
#include "util/MoneyUtils.h"

#include <gtest/gtest.h>

#include <climits>

#include "support/AllocationCounter.h"

namespace {

struct MoneyCase {
  int value;
  int decimalPlaces;
  const char* text;
};

// The unit is chosen before rounding, so 999,999 becomes 1000K and not 1M. Halves go up, 2500
// without decimals giving 3K rather than the even 2K, and zeros at the end of the fraction are
// dropped.
const MoneyCase moneyCases[] = {
    // Below 1000 and every negative amount: plain integers.
    {0, 2, "0"},
    {7, 2, "7"},
    {999, 2, "999"},
    {-5000, 2, "-5000"},
    {-1'000'000, 2, "-1000000"},
    {INT_MIN, 2, "-2147483648"},
    // Thousands.
    {1000, 2, "1K"},
    {1500, 2, "1.5K"},
    {1050, 2, "1.05K"},
    {12345, 2, "12.35K"},
    {1004, 2, "1K"},
    {1005, 2, "1.01K"},  // rounds the decimal 1.005, not the float just below it
    {999'500, 2, "999.5K"},
    {999'994, 2, "999.99K"},
    {999'999, 2, "1000K"},
    // Millions and billions.
    {1'000'000, 2, "1M"},
    {1'234'567, 2, "1.23M"},
    {2'500'000, 2, "2.5M"},
    {999'999'999, 2, "1000M"},
    {1'000'000'000, 2, "1B"},
    {INT_MAX, 2, "2.15B"},
    // Other decimal counts.
    {12345, 0, "12K"},
    {1500, 0, "2K"},
    {2500, 0, "3K"},
    {12345, 1, "12.3K"},
    {12345, 3, "12.345K"},
    {12345, 4, "12.345K"},
    {123'456'789, 4, "123.4568M"},
    {1999, 1, "2K"},
    // Out-of-range decimal counts are clamped to 0..4.
    {1500, -1, "2K"},
    {1'234'567, 9, "1.2346M"},
};

TEST(MoneyUtils, FormatMoneyTable) {
  for (const MoneyCase& c : moneyCases) {
    EXPECT_EQ(MoneyUtils::FormatMoney(c.value, c.decimalPlaces), c.text) << c.value << " / " << c.decimalPlaces;
  }
}

TEST(MoneyUtils, FormatMoneyIntoWritesTheSameCharacters) {
  // The string starts longer than any result, so characters left behind would show.
  std::string text = "left over from the previous frame";
  MoneyUtils::Buffer buffer;
  for (const MoneyCase& c : moneyCases) {
    MoneyUtils::FormatMoneyInto(text, c.value, c.decimalPlaces);
    EXPECT_EQ(text, c.text) << c.value;
    EXPECT_EQ(MoneyUtils::FormatMoneyInto(buffer, c.value, c.decimalPlaces), c.text) << c.value;
  }
}

TEST(MoneyUtils, FormatMoneyIntoDoesNotAllocateOnceTheTextHasRoom) {
  {
    // The counter itself sees allocations.
    testing_support::AllocationCounter counter;
    // 200 characters do not fit a small-string buffer; without this check a counter that never
    // counts would let the test below pass.
    std::string large(200, 'x');
    EXPECT_GE(counter.Count(), 1u);
  }
  std::string text;
  text.reserve(64);  // beyond the small-string buffer: a real heap block
  const char* block = text.data();
  MoneyUtils::Buffer buffer;
  size_t written = 0;
  // Created after the reserve, so that the allocation made there is not counted.
  testing_support::AllocationCounter counter;
  for (int frame = 0; frame < 1000; ++frame) {
    for (const MoneyCase& c : moneyCases) {
      // Dividing by 1, 2 or 3 in turn changes the text from frame to frame, so lengths grow and
      // shrink within the reserved room.
      MoneyUtils::FormatMoneyInto(text, c.value / (frame % 3 + 1), c.decimalPlaces);
      written += MoneyUtils::FormatMoneyInto(buffer, c.value, c.decimalPlaces).size();
    }
  }
  EXPECT_EQ(counter.Count(), 0u);
  // An unchanged address shows that the string kept its block as well.
  EXPECT_EQ(text.data(), block);
  EXPECT_GT(written, 0u);
}

TEST(MoneyUtils, AddSaturatedHoldsToTheLimitsOfAnInt) {
  struct Case {
    int a;
    int b;
    int expected;
  };
  // The sum stops at the limit it would pass, in either direction. INT_MAX + INT_MIN is -1 and
  // fits, so large operands alone do not saturate.
  const Case cases[] = {
      {2, 3, 5},
      {INT_MAX - 5, 100, INT_MAX},
      {INT_MAX, INT_MAX, INT_MAX},
      {INT_MIN + 5, -100, INT_MIN},
      {INT_MAX, INT_MIN, -1},
      {-7, 7, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(MoneyUtils::AddSaturated(c.a, c.b), c.expected) << c.a << " + " << c.b;
}

}  // namespace
