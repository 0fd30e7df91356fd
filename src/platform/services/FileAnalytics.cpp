/*
 * Appends analytics records to a file as lines of JSON, opening it at the first record and not in
 * the constructor. The three logging calls share one path: TryOpen, then an object with the time
 * and the record's own fields, then Write. Once opening has failed, the failed flag makes later
 * calls return at once for the rest of the object's life.
 */
#include "platform/services/FileAnalytics.h"

#include "platform/core/Log.h"
#include "platform/data/DateTime.h"
#include "platform/data/DurableFile.h"
#include "platform/data/Json.h"

namespace platform {

FileAnalytics::FileAnalytics(std::string folder) : folder(std::move(folder)) {}

FileAnalytics::~FileAnalytics() {
  if (file != nullptr) std::fclose(file);
}

bool FileAnalytics::TryOpen() {
  if (failed) return false;
  if (file != nullptr) return true;
  std::string error;
  // Append mode keeps the lines of earlier runs. If the folder cannot be made, file stays null, so
  // both kinds of failure reach the check below.
  if (DurableFile::CreateFolders(folder, error)) file = std::fopen(FilePath().c_str(), "a");
  if (file == nullptr) {
    failed = true;
    Log::Warning("analytics are not written: " + FilePath() + " cannot be opened" +
                 (error.empty() ? std::string() : " (" + error + ")"));
    return false;
  }
  return true;
}

// Needs an open file, so callers go through TryOpen first. The flush hands each line to the system
// before the call returns.
void FileAnalytics::Write(Json& line) {
  const std::string text = JsonFormat::Dump(line) + "\n";
  std::fwrite(text.data(), 1, text.size(), file);
  std::fflush(file);
}

void FileAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
  if (!TryOpen()) return;
  Json line = Json::object();
  line["time"] = DateTime::Now().ToIso8601();
  line["user_property"] = std::string(name);
  line["value"] = std::string(value);
  Write(line);
}

void FileAnalytics::LogAttributionEvent(std::string_view name, std::string_view key, std::string_view value) {
  if (!TryOpen()) return;
  Json params = Json::object();
  params[std::string(key)] = std::string(value);
  Json line = Json::object();
  line["time"] = DateTime::Now().ToIso8601();
  line["attribution"] = std::string(name);
  line["params"] = std::move(params);
  Write(line);
}

void FileAnalytics::LogEvent(std::string_view name, const std::vector<AnalyticsParameter>& parameters) {
  if (!TryOpen()) return;
  Json params = Json::object();
  for (const AnalyticsParameter& p : parameters) {
    // A double is narrowed to float and formatted by JsonFormat::Float; the other types go in
    // unchanged. If two parameters share a name, the later one replaces the earlier.
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, double>) {
            params[p.name] = JsonFormat::Float(static_cast<float>(v));
          } else {
            params[p.name] = v;
          }
        },
        p.value);
  }
  Json line = Json::object();
  line["time"] = DateTime::Now().ToIso8601();
  line["event"] = std::string(name);
  line["params"] = std::move(params);
  Write(line);
}

}  // namespace platform
