/*
 * Keeps the placement names in one place as compile-time string views, so callers share one
 * spelling. The text is what reaches the network, not the constant's name.
 */
#pragma once

#include <string_view>

// Placement names of advert requests; the network sees them with the
// format's prefix ("Reward_UnlockSite", "Inter_Regularly").
struct AdPlacement {
  // The constant starts in lower case but its text doesn't: a rewarded request sends
  // "Reward_ClaimReward".
  static constexpr std::string_view claimReward = "ClaimReward";

  static constexpr std::string_view UnlockSite = "UnlockSite";
  static constexpr std::string_view UnlockGrassSlot = "UnlockGrassSlot";
  static constexpr std::string_view UnlockAnimal = "UnlockAnimal";
  static constexpr std::string_view UnlockFoodContainerSlot = "UnlockFoodContainerSlot";
  static constexpr std::string_view GetATMMoney = "GetATMMoney";
  static constexpr std::string_view GetATMMoneyWithButton = "GetATMMoneyWithButton";
  static constexpr std::string_view HireStaff = "HireStaff";
  static constexpr std::string_view UseBuff = "UseBuff";
  static constexpr std::string_view ClaimIncomeAds = "ClaimIncomeAds";
  static constexpr std::string_view ClaimGiftExtra = "ClaimGiftExtra";
  static constexpr std::string_view ClaimExtraOfflineIncome = "ClaimExtraOfflineIncome";
  static constexpr std::string_view GetUpgrade = "GetUpgrade";
  // Used by AdManager's timed loop, not by a feature the player taps.
  static constexpr std::string_view Regularly = "Regularly";
};
