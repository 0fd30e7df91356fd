#pragma once

#include "platform/services/IAdNetwork.h"

namespace platform {

// No network at all: never initialises, never fills, shows nothing. The
// default of every engine, so tests and tools see no advert unless they
// install one.
class NullAdNetwork : public IAdNetwork {
 public:
  void Initialize(std::string_view /*sdkKey*/, std::string_view /*userId*/) override {}
  bool IsInitialized() const override { return false; }
  void Load(AdUnitFormat /*format*/, std::string_view /*adUnitId*/) override {}
  bool IsReady(AdUnitFormat /*format*/) const override { return false; }
  void Show(AdUnitFormat /*format*/, std::string_view /*placement*/) override {}
  bool IsShowingFullscreen() const override { return false; }
  void CreateBanner(std::string_view /*adUnitId*/) override {}
  void ShowBanner() override {}
  void HideBanner() override {}
  bool IsBannerShowing() const override { return false; }
  std::string CountryCode() const override { return {}; }
};

}  // namespace platform
