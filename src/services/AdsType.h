/*
 * Gives the advert kinds fixed integer values and pairs each with its text name.
 */
#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

// The kinds of advert the game shows.
enum class AdsType : int32_t { Rewarded = 0, Interstitial = 1, Banner = 2, Aoa = 3 };

inline constexpr platform::EnumEntry<AdsType> AdsTypeNames[] = {
    {AdsType::Rewarded, "Rewarded"},
    {AdsType::Interstitial, "Interstitial"},
    {AdsType::Banner, "Banner"},
    {AdsType::Aoa, "Aoa"},
};
// The argument's value is ignored; its type alone selects this overload.
constexpr std::span<const platform::EnumEntry<AdsType>> EnumEntries(AdsType) { return AdsTypeNames; }
