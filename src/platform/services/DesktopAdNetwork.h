#pragma once

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/services/AdPlaceholderView.h"
#include "platform/services/AdStandInSettings.h"
#include "platform/services/IAdNetwork.h"

namespace platform {

class Engine;

// The desktop's ad network: answers after a latency, fills by chance, shows
// a placeholder advert (full screen, or a strip along the bottom for the
// banner) and pays a made-up revenue per impression. With the connectivity
// module unreachable every load fails with NoConnection.
class DesktopAdNetwork : public IAdNetwork {
 public:
  static constexpr const char* NetworkName = "DesktopStandIn";
  static constexpr int BannerSortingOrder = 900;
  static constexpr float BannerHeight = 84.0f;

  DesktopAdNetwork(Engine& engine, AdStandInSettings settings);
  ~DesktopAdNetwork() override;

  void Initialize(std::string_view sdkKey, std::string_view userId) override;
  bool IsInitialized() const override { return initialized; }
  void Load(AdUnitFormat format, std::string_view adUnitId) override;
  bool IsReady(AdUnitFormat format) const override;
  void Show(AdUnitFormat format, std::string_view placement) override;
  bool IsShowingFullscreen() const override;

  void CreateBanner(std::string_view adUnitId) override;
  void ShowBanner() override;
  void HideBanner() override;
  bool IsBannerShowing() const override;

  std::string CountryCode() const override { return settings.countryCode; }
  void Update(double unscaledNow) override;

  AdStandInSettings& Settings() { return settings; }
  // The full-screen placeholder on screen, if any.
  AdPlaceholderView* Showing() const { return view.Get(); }

 private:
  struct Unit {
    std::string id;
    bool loading = false;
    bool loaded = false;
  };
  struct Pending {
    double due;
    std::function<void()> run;
  };
  Unit& UnitOf(AdUnitFormat format) { return units[static_cast<size_t>(format)]; }
  const Unit& UnitOf(AdUnitFormat format) const { return units[static_cast<size_t>(format)]; }
  void After(float seconds, std::function<void()> run);
  bool Chance(float rate);
  bool Reachable() const;
  AdInfo InfoOf(AdUnitFormat format, std::string_view placement) const;
  double RevenueOf(AdUnitFormat format) const;
  void BuildBanner();

  Engine& engine;
  AdStandInSettings settings;
  std::mt19937 random;
  bool initialized = false;
  bool initializing = false;
  std::array<Unit, 4> units;
  std::vector<Pending> pending;
  double now = 0.0;
  Ref<AdPlaceholderView> view;
  Ref<GameObject> banner;
  bool bannerWanted = false;
};

}  // namespace platform
