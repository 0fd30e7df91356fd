#pragma once

#include <string_view>

// Constant texts of the session. The attribution keys are build settings and
// live with the other outside-service settings, not here.
struct GameConst {
  static constexpr std::string_view NetworkNotAvailble = "Network connection failed. Please try again later.";
  static constexpr std::string_view FeedbackThanks = "Thank you for your feedback!";
  static constexpr std::string_view IronSourceAppKey = "";
};
