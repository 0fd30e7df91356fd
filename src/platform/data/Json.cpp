#include "platform/data/Json.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

std::string JsonFormat::FloatText(float value) {
  if (std::isnan(value)) value = 0.0f;
  if (std::isinf(value)) value = value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

Json JsonFormat::Float(float value) {
  // The library widens floats to double (0.7f would print 0.699999988...);
  // going through the float's shortest text gives the double that prints as it.
  const std::string text = FloatText(value);
  double widened = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), widened);
  return Json(widened);
}

std::string JsonFormat::Dump(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string JsonFormat::DumpIndented(const Json& value) {
  return value.dump(2, ' ', false, Json::error_handler_t::replace);
}

bool JsonFormat::TryParse(std::string_view text, Json& out, std::string& error) {
  try {
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::parse_error& e) {
    // Turn the byte offset into a line and column people can find.
    size_t line = 1;
    size_t column = 1;
    const size_t end = std::min(e.byte == 0 ? 0 : e.byte - 1, text.size());
    for (size_t i = 0; i < end; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = e.what();
    // Keep the library's explanation without its "[json.exception...]" prefix.
    if (const size_t colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
    error = "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
    return false;
  } catch (const Json::exception& e) {
    // Not a syntax error but just as unreadable: a number beyond a double (1e400).
    std::string what = e.what();
    if (const size_t bracket = what.find("] "); bracket != std::string::npos) what = what.substr(bracket + 2);
    error = "unreadable JSON: " + what;
    return false;
  }
}

std::string_view JsonFormat::KindName(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a number with a fraction";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::object:
      return "an object";
    default:
      return "an unknown value";
  }
}

}  // namespace platform
