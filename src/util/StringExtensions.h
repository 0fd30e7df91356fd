#pragma once

#include <string>
#include <string_view>

#include "util/EnumNames.h"

// Text helpers for authored keys of the form "prefix_content".
class StringExtensions {
 public:
  // The text before the first "_", or "" when there is none.
  static std::string GetPrefix(std::string_view value);
  // The text after the first "_", or the whole text when there is none.
  static std::string GetContent(std::string_view value);

  // The enumeration value named `value` ignoring case, or the value named
  // "None" when no name matches (the zero value for tables without "None").
  // T needs an EnumNames<T>() table.
  template <class T>
  static T ToEnum(std::string_view value) {
    T result{};
    if (TryParseEnum(value, result)) return result;
    TryParseEnum(std::string_view("None"), result);
    return result;
  }
  // Whether `value` names a value of T other than "None".
  template <class T>
  static bool IsEnum(std::string_view value) {
    T parsed{};
    if (!TryParseEnum(value, parsed)) return false;
    T none{};
    return !TryParseEnum(std::string_view("None"), none) || parsed != none;
  }
};
