/*
 * Holds the build settings as plain members with defaults, and describes them to the platform's
 * field system by name. Describe pairs each member with its key, while the orientation enum also
 * needs a name table and an EnumEntries overload. A new setting therefore needs both a member and
 * an entry in Describe.
 */
#pragma once

#include <string>

#include "platform/data/Fields.h"

// The build's settings record: names, versions, store and advert ids. The
// ids are build settings, written in the splash scene, never in code.
struct VLGameSetting {
  enum class Orientation { Portrait, Landscape };

  std::string gameName = "Quenby";
  std::string packageName = "com.vellmor.quenby";
  std::string gameVersion = "1.0";
  int bundleVersion = 1;
  int buildVersion = 0;
  std::string appstoreId;
  std::string admobAndroidId;
  std::string admobIosId;
  std::string interAd;
  std::string rewardedAd;
  std::string bannerAd;
  std::string aoa;
  std::string firebaseEventPrefix = "vlQuenby";
  Orientation orientation = Orientation::Portrait;

  static void Describe(platform::Fields<VLGameSetting>& f);
};

// Each enumerator needs a row here, since the compiler does not check the table against the enum.
inline constexpr platform::EnumEntry<VLGameSetting::Orientation> OrientationNames[] = {
    {VLGameSetting::Orientation::Portrait, "Portrait"},
    {VLGameSetting::Orientation::Landscape, "Landscape"},
};
// The parameter's value is unused; its type alone picks this overload, and the span is valid for
// the whole run because the table is static.
constexpr std::span<const platform::EnumEntry<VLGameSetting::Orientation>> EnumEntries(VLGameSetting::Orientation) {
  return OrientationNames;
}

// Defined in the header, so it must be inline or two sources including it would clash at link
// time.
inline void VLGameSetting::Describe(platform::Fields<VLGameSetting>& f) {
  f.Add("gameName", &VLGameSetting::gameName)
      .Add("packageName", &VLGameSetting::packageName)
      .Add("gameVersion", &VLGameSetting::gameVersion)
      .Add("bundleVersion", &VLGameSetting::bundleVersion)
      .Add("buildVersion", &VLGameSetting::buildVersion)
      .Add("appstoreId", &VLGameSetting::appstoreId)
      .Add("admobAndroidId", &VLGameSetting::admobAndroidId)
      .Add("admobIosId", &VLGameSetting::admobIosId)
      .Add("interAd", &VLGameSetting::interAd)
      .Add("rewardedAd", &VLGameSetting::rewardedAd)
      .Add("bannerAd", &VLGameSetting::bannerAd)
      .Add("aoa", &VLGameSetting::aoa)
      .Add("firebaseEventPrefix", &VLGameSetting::firebaseEventPrefix)
      .Add("orientation", &VLGameSetting::orientation);
}
