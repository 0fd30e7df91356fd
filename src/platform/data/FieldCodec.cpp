/*
 * Reads a colour from hex text or from a number array, and writes it as hex text. Both forms are
 * gathered in four floats that start at 1, so a missing alpha means opaque, and out is set only
 * once each channel has been read.
 */
#include "platform/data/FieldCodec.h"

#include <cmath>

#include <fmt/format.h>

namespace platform::fieldcodec {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ReadColor(Color& out, const Json& j, ReadContext& ctx) {
  constexpr std::string_view Expected = "a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]";
  if (j.is_string()) {
    const std::string& text = j.get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return ctx.Fail("expected " + std::string(Expected));
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Two digits make a channel: "#ff8000" gives 255, 128 and 0, each divided by 255, and the loop
    // ends before alpha.
    for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
      const int high = HexDigit(text[i]);
      const int low = HexDigit(text[i + 1]);
      if (high < 0 || low < 0) return ctx.Fail("expected " + std::string(Expected));
      channels[c] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < j.size(); ++i) {
      if (!j[i].is_number()) return ctx.FailType(Expected, j);
      channels[i] = static_cast<float>(j[i].get<double>());
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
  }
  return ctx.FailType(Expected, j);
}

Json WriteColor(const Color& c) {
  // Clamped first, so the result always fits two hex digits: 0.5 is 127.5, rounds to 128 and
  // prints as 80.
  const auto byte = [](float v) { return static_cast<int>(std::lround(math::Clamp01(v) * 255.0f)); };
  // An opaque colour takes the short form, which reads back with alpha 1.
  if (c.a >= 1.0f) return fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
  return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace platform::fieldcodec
