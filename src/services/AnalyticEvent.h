#pragma once

#include <string_view>

// Event names shared by several callers.
struct AnalyticEvent {
  static constexpr std::string_view startLevel = "StartLevel";
  static constexpr std::string_view rateAction = "RateAction";
};
