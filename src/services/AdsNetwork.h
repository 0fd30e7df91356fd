#pragma once

#include <cstdint>
#include <span>

#include "platform/data/EnumNames.h"

// The mediation network behind the advert layer; only Max has a controller.
enum class AdsNetwork : int32_t { Max = 0, IronSource = 1 };

inline constexpr platform::EnumEntry<AdsNetwork> AdsNetworkNames[] = {
    {AdsNetwork::Max, "Max"},
    {AdsNetwork::IronSource, "IronSource"},
};
constexpr std::span<const platform::EnumEntry<AdsNetwork>> EnumEntries(AdsNetwork) { return AdsNetworkNames; }
