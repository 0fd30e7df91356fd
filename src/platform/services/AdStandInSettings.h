#pragma once

#include <cstdint>
#include <string>

namespace platform {

// How the desktop ad network stand-in behaves; read from the install's
// services settings so a tester can make it slow, empty or failing.
struct AdStandInSettings {
  float latencySeconds = 1.0f;      // from a request to its answer (unscaled)
  float fillRate = 1.0f;            // chance that a load fills, 0..1
  float displayFailureRate = 0.0f;  // chance that showing a loaded advert fails, 0..1
  float advertSeconds = 5.0f;       // countdown of a full-screen advert before it can be closed
  float autoCloseSeconds = 3.0f;    // closes itself this long after the close button shows; 0 waits for a click
  double interstitialRevenue = 0.012;
  double rewardedRevenue = 0.025;
  double bannerRevenue = 0.002;
  double appOpenRevenue = 0.008;
  std::string countryCode = "ZZ";
  uint32_t seed = 1;
};

}  // namespace platform
