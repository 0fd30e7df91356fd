#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

// Advert formats as the revenue reporter keys them; the names are part of
// stored preference keys ("revenueAdbanner").
enum class AdFormat : int32_t { interstitial = 0, video_rewarded = 1, banner = 2 };

inline constexpr platform::EnumEntry<AdFormat> AdFormatNames[] = {
    {AdFormat::interstitial, "interstitial"},
    {AdFormat::video_rewarded, "video_rewarded"},
    {AdFormat::banner, "banner"},
};
constexpr std::span<const platform::EnumEntry<AdFormat>> EnumEntries(AdFormat) { return AdFormatNames; }
