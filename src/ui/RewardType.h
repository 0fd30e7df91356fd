#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

// What a reward announcement shows and which icons fly.
enum class RewardType : int32_t { Money = 0, Coin = 1, Gift = 2 };

inline constexpr platform::EnumEntry<RewardType> RewardTypeNames[] = {
    {RewardType::Money, "Money"}, {RewardType::Coin, "Coin"}, {RewardType::Gift, "Gift"}};
constexpr std::span<const platform::EnumEntry<RewardType>> EnumEntries(RewardType) { return RewardTypeNames; }
