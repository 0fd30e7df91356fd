#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/data/Json.h"

namespace platform {

// The remote-configuration service: Engine::GetModule<RemoteConfig>().
// Values come from the defaults the game registers, then from what a fetch
// found and was activated: a local JSON file, then an HTTP URL (either may
// be unset). A fetch never blocks a frame and always answers, on the main
// thread: a source that is missing, down, slow or garbled only costs its
// values.
class RemoteConfig : public EngineModule {
 public:
  enum class FetchStatus { Success, Failure, Pending };
  struct FetchResult {
    bool completed = false;   // false: the fetch faulted (nothing usable came back)
    FetchStatus lastStatus = FetchStatus::Failure;
    std::string error;        // why a source gave nothing; never names the host
    std::string fetchTime;    // ISO 8601
    bool noSource = false;    // nothing to fetch from: the defaults are all there is
  };
  struct Sources {
    std::string file;             // a JSON object of key → value
    std::string url;              // answers the same object
    float timeoutSeconds = 3.0f;  // the longest wait for the URL
  };

  explicit RemoteConfig(Engine& engine);

  void SetSources(Sources value) { sources = std::move(value); }
  const Sources& GetSources() const { return sources; }

  void SetDefaults(const Json& defaults);
  void Fetch(std::function<void(const FetchResult&)> done);
  // Fetched values replace the active ones; returns false when there were none.
  bool Activate();

  // The active value of `key`, else its default; null when neither exists.
  const Json* GetValue(std::string_view key) const;
  // Conversions of a value as remote configuration has them: texts such as
  // "25.5" or "true" read as numbers and flags; nothing usable gives nullopt.
  static std::optional<bool> AsBool(const Json& value);
  static std::optional<int64_t> AsInt(const Json& value);
  static std::optional<double> AsDouble(const Json& value);
  static std::string AsString(const Json& value);

 private:
  void FinishFetch(FetchResult result);
  // Merges a source's text into `fetched`; false, with `error`, when it is not a JSON object.
  bool TryTake(std::string_view text, std::string& error);

  Engine& engine;
  Sources sources;
  Json defaults = Json::object();
  Json active = Json::object();
  Json fetched = Json::object();
  bool fetchedAny = false;
  bool fetching = false;
};

}  // namespace platform
