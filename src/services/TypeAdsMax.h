/*
 * Defines combinable advert format flags, a test for them and the table of their names.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

// Which formats the mediation controller sets up (bit flags).
enum class TypeAdsMax : int32_t { None = 0, Inter = 1, Banner = 2, Reward = 4, All = 7 };

// HasFormat(All, Banner) is 7 & 2 = 2, so true; asking for None is always false.
constexpr bool HasFormat(TypeAdsMax set, TypeAdsMax flag) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

inline constexpr platform::EnumEntry<TypeAdsMax> TypeAdsMaxNames[] = {
    {TypeAdsMax::None, "None"},     {TypeAdsMax::Inter, "Inter"}, {TypeAdsMax::Banner, "Banner"},
    {TypeAdsMax::Reward, "Reward"}, {TypeAdsMax::All, "All"},
};
// The unnamed parameter only selects the overload by enum type.
constexpr std::span<const platform::EnumEntry<TypeAdsMax>> EnumEntries(TypeAdsMax) { return TypeAdsMaxNames; }
