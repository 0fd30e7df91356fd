/*
 * Splits at the first underscore only: "a_b_c" gives prefix "a" and content "b_c", while "abc"
 * gives "" and "abc".
 */
#include "util/StringExtensions.h"

std::string StringExtensions::GetPrefix(std::string_view value) {
  const size_t at = value.find('_');
  return at == std::string_view::npos ? std::string() : std::string(value.substr(0, at));
}

std::string StringExtensions::GetContent(std::string_view value) {
  const size_t at = value.find('_');
  return std::string(at == std::string_view::npos ? value : value.substr(at + 1));
}
