#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The compact money text of every price and reward label: amounts below 1000
// (and every negative amount) as plain integers, larger ones divided down to
// K, M or B with at most `decimalPlaces` decimals and no trailing zeros:
// 1500 → "1.5K", 12345 → "12.35K", 2500000 → "2.5M". The game always uses 2.
class MoneyUtils {
 public:
  static constexpr int MaxDecimalPlaces = 4;
  // Longest text: "-2147483648".
  static constexpr size_t MaxTextLength = 16;
  using Buffer = std::array<char, MaxTextLength>;

  // decimalPlaces is clamped to 0..4.
  static std::string FormatMoney(int value, int decimalPlaces);

  // The same characters, written without allocating: into `text`, reusing its
  // capacity (a text with room for MaxTextLength never reallocates)...
  static void FormatMoneyInto(std::string& text, int value, int decimalPlaces);
  // ...or into a caller's fixed buffer, returning the written part. Labels
  // updated every frame keep one buffer and hand the view to their text.
  static std::string_view FormatMoneyInto(Buffer& buffer, int value, int decimalPlaces);

  // a + b held to the limits of an int: money never wraps round.
  static int AddSaturated(int a, int b);
};
