/*
 * Looks up configuration values in layers and refreshes them from a file and a URL. Fetch gathers
 * both sources into a staging object, fetched, where the URL's values overwrite the file's.
 * GetValue sees nothing of them until Activate merges them into active, which goes before the
 * defaults. Call Activate after the fetch has answered, since a new Fetch empties the staging
 * object. The static As functions convert a looked-up value on demand.
 */
#include "platform/services/RemoteConfig.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/data/DateTime.h"
#include "platform/services/HttpClient.h"

namespace platform {

namespace {

std::string RemoteConfigLower(std::string_view text) {
  std::string out;
  for (const char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view RemoteConfigTrim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())) != 0) text.remove_suffix(1);
  return text;
}

}  // namespace

RemoteConfig::RemoteConfig(Engine& engine) : engine(engine) {}

void RemoteConfig::SetDefaults(const Json& values) {
  // A non-object is ignored and the earlier defaults stay.
  if (values.is_object()) defaults = values;
}

// The pointer leads into active or defaults, so use it before the next Activate or SetDefaults.
const Json* RemoteConfig::GetValue(std::string_view key) const {
  const std::string name(key);
  if (auto it = active.find(name); it != active.end()) return &*it;
  if (auto it = defaults.find(name); it != defaults.end()) return &*it;
  return nullptr;
}

bool RemoteConfig::TryTake(std::string_view text, std::string& error) {
  Json parsed;
  if (!JsonFormat::TryParse(text, parsed, error)) return false;
  if (!parsed.is_object()) {
    error = "not a JSON object but " + std::string(JsonFormat::KindName(parsed));
    return false;
  }
  // Reached only once the whole text has parsed, so a bad source changes nothing. Merges key by
  // key at the top level: nested objects are replaced whole.
  for (auto it = parsed.begin(); it != parsed.end(); ++it) fetched[it.key()] = it.value();
  fetchedAny = true;
  return true;
}

void RemoteConfig::Fetch(std::function<void(const FetchResult&)> done) {
  // An overlapping fetch is answered at once as Pending, and the running one goes on with its own
  // callback.
  if (fetching) {
    FetchResult result;
    result.completed = true;
    result.lastStatus = FetchStatus::Pending;
    if (done) done(result);
    return;
  }
  fetching = true;
  fetched = Json::object();
  fetchedAny = false;
  std::string errors;
  if (!sources.file.empty()) {
    std::ifstream in(sources.file, std::ios::binary);
    if (!in) {
      errors = "the file " + sources.file + " cannot be read";
    } else {
      std::ostringstream text;
      text << in.rdbuf();
      std::string error;
      if (!TryTake(text.str(), error)) errors = "the file " + sources.file + " is unusable: " + error;
    }
  }
  // Noted now, because the sources may be changed before the answer comes.
  const bool noSource = sources.file.empty() && sources.url.empty();
  auto finish = [this, noSource, done = std::move(done)](std::string error) {
    FetchResult result;
    result.noSource = noSource;
    // One usable source is enough: with a good file and a dead URL this is a Success that still
    // carries an error text.
    result.completed = fetchedAny;
    result.lastStatus = fetchedAny ? FetchStatus::Success : FetchStatus::Failure;
    result.error = std::move(error);
    result.fetchTime = DateTime::Now().ToIso8601();
    // Cleared before the callback, so that the callback may start another fetch.
    fetching = false;
    if (done) done(result);
  };
  // Without a URL the callback runs before Fetch returns.
  if (sources.url.empty()) {
    if (sources.file.empty() && errors.empty()) errors = "no source is set";
    finish(errors);
    return;
  }
  // The answer comes on a later frame; the engine outlives its modules' requests.
  engine.GetModule<HttpClient>().Get(
      sources.url, sources.timeoutSeconds,
      [this, finish, errors, timeout = sources.timeoutSeconds](const HttpResponse& response) mutable {
        std::string error;
        if (!response.answered) {
          error = response.error == "Read" || response.error == "ConnectionTimeout"
                      ? "the server did not answer within " + JsonFormat::FloatText(timeout) + " s"
                      : "the server cannot be reached (" + response.error + ")";
        } else if (!response.Ok()) {
          error = "the server answered status " + std::to_string(response.status);
        } else if (std::string why; !TryTake(response.body, why)) {
          error = "the server's answer is unusable: " + why;
        }
        if (!errors.empty()) error = error.empty() ? errors : errors + "; " + error;
        finish(error);
      });
}

bool RemoteConfig::Activate() {
  if (!fetchedAny) return false;
  // Keys absent from the fetch keep their active value: {a:1, b:2} merged with {b:3} gives {a:1,
  // b:3}.
  for (auto it = fetched.begin(); it != fetched.end(); ++it) active[it.key()] = it.value();
  fetched = Json::object();
  fetchedAny = false;
  return true;
}

std::optional<bool> RemoteConfig::AsBool(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // Any non-zero integer is true, while a floating-point number such as 1.0 falls through to
  // nullopt.
  if (value.is_number_integer()) return value.get<int64_t>() != 0;
  if (value.is_string()) {
    const std::string text = RemoteConfigLower(RemoteConfigTrim(value.get<std::string>()));
    if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
    if (text == "false" || text == "0" || text == "no" || text == "off") return false;
  }
  return std::nullopt;
}

std::optional<int64_t> RemoteConfig::AsInt(const Json& value) {
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number_unsigned()) return static_cast<int64_t>(value.get<uint64_t>());
  if (const std::optional<double> number = AsDouble(value); number && std::isfinite(*number)) {
    // The bound lies just under 2^63 (about 9.22e18), so the cast cannot overflow. The fraction is
    // cut toward zero: "25.5" gives 25.
    if (std::fabs(*number) < 9.2e18) return static_cast<int64_t>(*number);
  }
  return std::nullopt;
}

std::optional<double> RemoteConfig::AsDouble(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    const std::string text(RemoteConfigTrim(value.get<std::string>()));
    double number = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up, so "3 s" fails; "1e3" gives 1000, and "inf" is parsed but
    // refused as not finite.
    if (!text.empty() && error == std::errc() && end == text.data() + text.size() && std::isfinite(number)) {
      return number;
    }
  }
  return std::nullopt;
}

std::string RemoteConfig::AsString(const Json& value) {
  return value.is_string() ? value.get<std::string>() : JsonFormat::Dump(value);
}

}  // namespace platform
