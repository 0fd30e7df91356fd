#pragma once

#include <string>

#include "platform/services/AdStandInSettings.h"

namespace platform {
class Engine;
}

// The install's settings of the outside-service stand-ins, "services.json" in
// the data folder (written with the defaults when missing): the ad network's
// key and behaviour, whether the network is reachable, where remote
// configuration and the revenue post go. Keys and hosts live only here.
struct ServiceSettings {
  static constexpr const char* FileName = "services.json";

  std::string sdkKey;
  platform::AdStandInSettings adNetwork;
  bool reachable = true;
  std::string remoteConfigFile;
  std::string remoteConfigUrl;
  float remoteConfigTimeoutSeconds = 3.0f;
  std::string revenueServerUrl;
  float revenueServerTimeoutSeconds = 5.0f;

  // Reads `folder`/services.json, writing the defaults first when there is
  // none; false with a message naming the file and field when it is unusable.
  static bool TryLoad(const std::string& folder, ServiceSettings& out, std::string& error);
  // Installs the stand-ins in `engine` (adverts only when `ads`).
  void Install(platform::Engine& engine, bool ads) const;
};
