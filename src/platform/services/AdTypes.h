#pragma once

#include <span>
#include <string>

#include "platform/data/EnumNames.h"

namespace platform {

// The advert formats an ad network serves.
enum class AdUnitFormat { Interstitial = 0, Rewarded = 1, Banner = 2, AppOpen = 3 };

// Why a load did not fill.
enum class AdErrorCode { NoFill = 0, NoConnection = 1, Timeout = 2, NotReady = 3, Internal = 4 };

inline constexpr EnumEntry<AdUnitFormat> AdUnitFormatNames[] = {
    {AdUnitFormat::Interstitial, "Interstitial"},
    {AdUnitFormat::Rewarded, "Rewarded"},
    {AdUnitFormat::Banner, "Banner"},
    {AdUnitFormat::AppOpen, "AppOpen"},
};
constexpr std::span<const EnumEntry<AdUnitFormat>> EnumEntries(AdUnitFormat) { return AdUnitFormatNames; }

inline constexpr EnumEntry<AdErrorCode> AdErrorCodeNames[] = {
    {AdErrorCode::NoFill, "NoFill"},
    {AdErrorCode::NoConnection, "NoConnection"},
    {AdErrorCode::Timeout, "Timeout"},
    {AdErrorCode::NotReady, "NotReady"},
    {AdErrorCode::Internal, "Internal"},
};
constexpr std::span<const EnumEntry<AdErrorCode>> EnumEntries(AdErrorCode) { return AdErrorCodeNames; }

// What the network tells about one advert it served.
struct AdInfo {
  AdUnitFormat format = AdUnitFormat::Interstitial;
  std::string adUnitIdentifier;
  std::string networkName;
  std::string placement;
  double revenue = 0.0;  // US dollars
};

}  // namespace platform
