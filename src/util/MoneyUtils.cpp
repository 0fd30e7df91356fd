#include "util/MoneyUtils.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

struct MoneyScale {
  int64_t below;  // first amount too large for this row
  float divisor;
  char suffix;
};

constexpr MoneyScale Scales[] = {
    {1'000'000, 1'000.0f, 'K'},
    {1'000'000'000, 1'000'000.0f, 'M'},
    {INT64_MAX, 1'000'000'000.0f, 'B'},
};

// Writes a quotient q >= 1 with at most `decimals` decimals, trailing zeros
// dropped. The quotient is first cut to 7 significant digits (about what a
// float holds) and only then rounded half up at the last decimal, so 1005
// reads as 1.005 and shows "1.01K" instead of following the float's binary
// approximation 1.00499999... down to "1K".
size_t WriteQuotient(char* out, float q, int decimals) {
  if (decimals == 0) {
    const auto whole = static_cast<int64_t>(std::round(static_cast<double>(q)));
    return static_cast<size_t>(std::to_chars(out, out + 24, whole).ptr - out);
  }
  char sci[32];
  const char* end = std::to_chars(sci, sci + sizeof(sci), static_cast<double>(q), std::chars_format::scientific, 6).ptr;
  // sci = "d.dddddde+XX"
  char digits[9] = {};
  digits[0] = sci[0];
  std::copy(sci + 2, sci + 8, digits + 1);
  int exponent = 0;
  std::from_chars(sci + 9 + (sci[9] == '+' ? 1 : 0), end, exponent);

  int intDigits = exponent + 1;
  const int keep = intDigits + decimals;
  if (keep < 7 && digits[keep] >= '5') {
    int i = keep - 1;
    for (; i >= 0 && digits[i] == '9'; --i) digits[i] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      // 9.99 → 10.0: one more integer digit.
      std::copy_backward(digits, digits + 7, digits + 8);
      digits[0] = '1';
      ++intDigits;
    }
  }
  auto digitAt = [&](int i) { return i < 8 && digits[i] != '\0' ? digits[i] : '0'; };

  size_t length = 0;
  for (int i = 0; i < intDigits; ++i) out[length++] = digitAt(i);
  int last = intDigits + decimals - 1;
  while (last >= intDigits && digitAt(last) == '0') --last;
  if (last >= intDigits) {
    out[length++] = '.';
    for (int i = intDigits; i <= last; ++i) out[length++] = digitAt(i);
  }
  return length;
}

size_t WriteMoney(char* out, int value, int decimalPlaces) {
  if (value < 1000) return static_cast<size_t>(std::to_chars(out, out + MoneyUtils::MaxTextLength, value).ptr - out);
  const int decimals = std::clamp(decimalPlaces, 0, MoneyUtils::MaxDecimalPlaces);
  for (const MoneyScale& scale : Scales) {
    if (value < scale.below) {
      // Single-precision division on purpose: the labels show what a float holds.
      size_t length = WriteQuotient(out, static_cast<float>(value) / scale.divisor, decimals);
      out[length++] = scale.suffix;
      return length;
    }
  }
  return 0;  // unreachable: the last row takes every int
}

}  // namespace

std::string MoneyUtils::FormatMoney(int value, int decimalPlaces) {
  std::string text;
  FormatMoneyInto(text, value, decimalPlaces);
  return text;
}

void MoneyUtils::FormatMoneyInto(std::string& text, int value, int decimalPlaces) {
  Buffer buffer;
  text.assign(FormatMoneyInto(buffer, value, decimalPlaces));
}

std::string_view MoneyUtils::FormatMoneyInto(Buffer& buffer, int value, int decimalPlaces) {
  return {buffer.data(), WriteMoney(buffer.data(), value, decimalPlaces)};
}

int MoneyUtils::AddSaturated(int a, int b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}
