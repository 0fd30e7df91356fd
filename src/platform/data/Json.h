#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Objects keep their members in insertion order, so written texts list members
// in the order the records declare them.
using Json = nlohmann::ordered_json;

// The project's conventions for JSON numbers and texts.
class JsonFormat {
 public:
  // A float as the shortest decimal that reads back to the same 32-bit float.
  // Written texts always show a decimal point or an exponent (0.7, 600.0).
  // Non-finite values have no JSON form: NaN becomes 0.0, infinities the
  // largest finite float of their sign.
  static Json Float(float value);
  static std::string FloatText(float value);

  // Compact text (no whitespace). Invalid UTF-8 in strings is replaced, never thrown on.
  static std::string Dump(const Json& value);
  // Indented text for files people read.
  static std::string DumpIndented(const Json& value);

  // Parses `text`; on failure writes a message (with the line and column of a
  // syntax error) to `error`. Never throws, whatever the text holds.
  static bool TryParse(std::string_view text, Json& out, std::string& error);

  // "an integer", "a string", ... for error messages.
  static std::string_view KindName(const Json& value);
};

}  // namespace platform
