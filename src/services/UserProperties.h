/*
 * Keeps each name in one constant; note that gameVersion holds the text "AppVersion".
 */
#pragma once

#include <string_view>

// Analytics user property names.
struct UserProperties {
  static constexpr std::string_view playTime = "PlayTime";
  static constexpr std::string_view gameVersion = "AppVersion";
  static constexpr std::string_view lastTimeLogin = "LastTimeLogin";
};
