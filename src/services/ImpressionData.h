#pragma once

#include <string>

// One paid advert impression.
struct ImpressionData {
  std::string AdFormat;  // "interstitial", "banner" or "video_reward"
  std::string AdUnitIdentifier;
  std::string CountryCode;
  std::string NetworkName;
  std::string Placement;
  double Revenue = 0.0;  // US dollars
};
