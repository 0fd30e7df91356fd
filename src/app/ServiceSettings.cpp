/*
 * Reads the settings of the outside services from a JSON file, checks them field by field and
 * passes them on to the engine's modules and the service classes. TryLoad starts from the defaults
 * and lays over them what the file holds, so a file may name only the settings it changes. Install
 * is a separate step that works on the loaded values and touches no file, so it belongs after a
 * TryLoad that returned true.
 */
#include "app/ServiceSettings.h"

#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/data/DurableFile.h"
#include "platform/data/Json.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/Connectivity.h"
#include "platform/services/DesktopAdNetwork.h"
#include "platform/services/RemoteConfig.h"
#include "services/AnalyticsRevenueAds.h"
#include "services/MaxMediationController.h"

namespace {

// The values come from a default-made ServiceSettings, so the written file and the struct cannot
// disagree. The group and member names must match those TryLoad reads: a name it does not look for
// is ignored without a message. Note that sdkKey is written under adNetwork, though it is a direct
// member of the struct.
platform::Json ServiceSettingsDefaults() {
  const ServiceSettings d;
  platform::Json ad = platform::Json::object();
  ad["sdkKey"] = d.sdkKey;
  ad["latencySeconds"] = platform::JsonFormat::Float(d.adNetwork.latencySeconds);
  ad["fillRate"] = platform::JsonFormat::Float(d.adNetwork.fillRate);
  ad["displayFailureRate"] = platform::JsonFormat::Float(d.adNetwork.displayFailureRate);
  ad["advertSeconds"] = platform::JsonFormat::Float(d.adNetwork.advertSeconds);
  ad["autoCloseSeconds"] = platform::JsonFormat::Float(d.adNetwork.autoCloseSeconds);
  ad["countryCode"] = d.adNetwork.countryCode;
  platform::Json remote = platform::Json::object();
  remote["file"] = d.remoteConfigFile;
  remote["url"] = d.remoteConfigUrl;
  remote["timeoutSeconds"] = platform::JsonFormat::Float(d.remoteConfigTimeoutSeconds);
  platform::Json revenue = platform::Json::object();
  revenue["url"] = d.revenueServerUrl;
  revenue["timeoutSeconds"] = platform::JsonFormat::Float(d.revenueServerTimeoutSeconds);
  platform::Json all = platform::Json::object();
  all["adNetwork"] = std::move(ad);
  all["reachable"] = d.reachable;
  all["remoteConfig"] = std::move(remote);
  all["revenueServer"] = std::move(revenue);
  return all;
}

// Reads one member when present; false with the field's path when it has the wrong kind.
template <class T>
bool ServiceSettingsRead(const platform::Json& object, const char* group, const char* name, T& out,
                         std::string& error) {
  // The object to search: the root when `group` is null, as for "reachable", otherwise the named
  // group.
  const platform::Json* section = &object;
  if (group != nullptr) {
    auto it = object.find(group);
    // A missing group or member counts as success and leaves `out` as it was, which is how the
    // defaults survive.
    if (it == object.end()) return true;
    if (!it->is_object()) {
      error = std::string(group) + " is not an object";
      return false;
    }
    section = &*it;
  }
  auto it = section->find(name);
  if (it == section->end()) return true;
  const std::string path = group != nullptr ? std::string(group) + "." + name : std::string(name);
  // The type of the field decides which JSON kind is accepted; whatever is neither text nor bool
  // is read as a number.
  if constexpr (std::is_same_v<T, std::string>) {
    if (!it->is_string()) {
      error = path + " must be a text";
      return false;
    }
    out = it->template get<std::string>();
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) {
      error = path + " must be true or false";
      return false;
    }
    out = it->template get<bool>();
  } else {
    // The kind is tested before the value is read as a number. Negative values are refused for
    // every numeric field.
    if (!it->is_number() || it->template get<double>() < 0.0) {
      error = path + " must be a number of at least 0";
      return false;
    }
    out = static_cast<T>(it->template get<double>());
  }
  return true;
}

}  // namespace

bool ServiceSettings::TryLoad(const std::string& folder, ServiceSettings& out, std::string& error) {
  // Drops whatever the caller had in `out`, so fields absent from the file hold defaults and not
  // old values. After a failure `out` may be partly filled, so use it only when the result is
  // true.
  out = ServiceSettings{};
  const std::string path = folder + "/" + FileName;
  if (!platform::DurableFile::Exists(path)) {
    // Written so a tester finds every setting; a folder that refuses it still plays on the defaults.
    std::string ignored;
    platform::DurableFile::Write(path, platform::JsonFormat::DumpIndented(ServiceSettingsDefaults()) + "\n", ignored);
    // The defaults are already in `out`, so the new file is not read back.
    return true;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  platform::Json json;
  std::string why;
  if (!platform::JsonFormat::TryParse(text.str(), json, why)) {
    error = path + ": " + why;
    return false;
  }
  // An array or a bare value is valid JSON too, but the lookups by name need an object.
  if (!json.is_object()) {
    error = path + ": not a JSON object";
    return false;
  }
  platform::AdStandInSettings& ad = out.adNetwork;
  // The chain stops at the first bad field, so `why` names that one. A text in fillRate gives
  // "adNetwork.fillRate must be a number of at least 0".
  const bool ok = ServiceSettingsRead(json, "adNetwork", "sdkKey", out.sdkKey, why) &&
                  ServiceSettingsRead(json, "adNetwork", "latencySeconds", ad.latencySeconds, why) &&
                  ServiceSettingsRead(json, "adNetwork", "fillRate", ad.fillRate, why) &&
                  ServiceSettingsRead(json, "adNetwork", "displayFailureRate", ad.displayFailureRate, why) &&
                  ServiceSettingsRead(json, "adNetwork", "advertSeconds", ad.advertSeconds, why) &&
                  ServiceSettingsRead(json, "adNetwork", "autoCloseSeconds", ad.autoCloseSeconds, why) &&
                  ServiceSettingsRead(json, "adNetwork", "countryCode", ad.countryCode, why) &&
                  ServiceSettingsRead(json, nullptr, "reachable", out.reachable, why) &&
                  ServiceSettingsRead(json, "remoteConfig", "file", out.remoteConfigFile, why) &&
                  ServiceSettingsRead(json, "remoteConfig", "url", out.remoteConfigUrl, why) &&
                  ServiceSettingsRead(json, "remoteConfig", "timeoutSeconds", out.remoteConfigTimeoutSeconds, why) &&
                  ServiceSettingsRead(json, "revenueServer", "url", out.revenueServerUrl, why) &&
                  ServiceSettingsRead(json, "revenueServer", "timeoutSeconds", out.revenueServerTimeoutSeconds, why);
  if (!ok) {
    error = path + ": " + why;
    return false;
  }
  // These two are shares, so they also have an upper bound; 1 itself is allowed. When both are too
  // high, the message names fillRate.
  if (ad.fillRate > 1.0f || ad.displayFailureRate > 1.0f) {
    error = path + ": adNetwork." + (ad.fillRate > 1.0f ? "fillRate" : "displayFailureRate") +
            " must be from 0 to 1";
    return false;
  }
  return true;
}

void ServiceSettings::Install(platform::Engine& engine, bool ads) const {
  engine.GetModule<platform::Connectivity>().SetReachable(reachable);
  platform::RemoteConfig::Sources sources;
  sources.file = remoteConfigFile;
  sources.url = remoteConfigUrl;
  sources.timeoutSeconds = remoteConfigTimeoutSeconds;
  engine.GetModule<platform::RemoteConfig>().SetSources(sources);
  AnalyticsRevenueAds::SetServerUrl(revenueServerUrl);
  AnalyticsRevenueAds::SetServerTimeout(revenueServerTimeoutSeconds);
  MaxMediationController::SetSdkKey(sdkKey);
  // Without adverts no backend is set, but the key and the other settings above are still applied.
  if (ads) engine.GetModule<platform::AdNetwork>().SetBackend(std::make_unique<platform::DesktopAdNetwork>(engine, adNetwork));
}
