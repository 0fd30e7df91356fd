#pragma once

#include <string_view>

// Parameter names shared by several callers.
struct AnalyticParam {
  static constexpr std::string_view level = "level";
  static constexpr std::string_view result = "value";
};
