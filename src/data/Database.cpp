#include "data/Database.h"

#include "platform/core/Log.h"

namespace Tamberlin::Data {
namespace {

template <class Record>
bool ReadText(std::string_view key, std::string_view text, Record& out, std::string& error,
              std::vector<std::string>* warnings) {
  platform::Json json;
  if (!platform::JsonFormat::TryParse(text, json, error)) return false;
  platform::ReadContext ctx{std::string(key)};
  ctx.strict = false;  // members of later versions are skipped
  ctx.recover = true;  // a damaged member takes its default, the rest survives
  if (!platform::ReadRecord(out, json, ctx)) {
    error = ctx.Error();
    return false;
  }
  if (warnings != nullptr) *warnings = ctx.Warnings();
  return true;
}

// Keeps the stored text of `key` in a file beside the store before anything
// replaces it; when that fails the key is protected, so it is never overwritten.
std::string KeepOriginal(platform::Prefs& prefs, std::string_view key, const std::string& text) {
  std::string kept = prefs.KeepAside(key, text);
  if (kept.empty()) {
    prefs.Protect(key);
    platform::Log::Error("the saved " + std::string(key) +
                         " could not be kept aside, so it stays as it is and this run's changes to it are not saved");
  }
  return kept;
}

// The text under `key` read into `out`; false when the key is missing or
// its text unreadable (then kept aside first). Members that could not be
// read take their defaults; the original text is kept aside then too.
template <class Record>
bool LoadRecord(std::string_view key, Record& out) {
  platform::Prefs& prefs = Database::Store();
  if (!prefs.HasKey(key)) return false;
  const std::string text = prefs.GetString(key);
  std::string error;
  std::vector<std::string> warnings;
  if (ReadText(key, text, out, error, &warnings)) {
    if (warnings.empty()) return true;
    for (const std::string& warning : warnings)
      platform::Log::Warning("the saved " + warning + "; it takes its default");
    const std::string kept = KeepOriginal(prefs, key, text);
    if (!kept.empty()) platform::Log::Warning("the saved " + std::string(key) + " as it was is kept as " + kept);
    return true;
  }
  const std::string kept = KeepOriginal(prefs, key, text);
  platform::Log::Warning("the saved " + std::string(key) + " could not be read (" + error + "); " +
                         (kept.empty() ? std::string("it could not be kept aside") : "kept it as " + kept) +
                         " and started from defaults");
  return false;
}

bool StoreText(std::string_view key, std::string text) {
  platform::Prefs& prefs = Database::Store();
  if (prefs.IsProtected(key)) return false;
  prefs.SetString(key, std::move(text));
  return prefs.Flush();
}

}  // namespace

platform::Prefs& Database::Store() { return platform::Prefs::Current(); }

GameData Database::Start(const std::string& folder) {
  platform::Prefs::Install(
      std::make_unique<platform::Prefs>(folder.empty() ? platform::Prefs::DefaultFolder() : folder));
  return LoadOrCreateData();
}

std::string Database::ToText(const GameData& data) { return platform::JsonFormat::Dump(platform::WriteRecord(data)); }

std::string Database::ToText(const GameplayData& data) {
  return platform::JsonFormat::Dump(platform::WriteRecord(data));
}

bool Database::TryRead(std::string_view text, GameData& out, std::string& error, std::vector<std::string>* warnings) {
  return ReadText(GameDataKey, text, out, error, warnings);
}

bool Database::TryRead(std::string_view text, GameplayData& out, std::string& error,
                       std::vector<std::string>* warnings) {
  return ReadText(GameplayDataKey, text, out, error, warnings);
}

bool Database::SaveData(const GameData& data) { return StoreText(GameDataKey, ToText(data)); }

std::optional<GameData> Database::LoadData() {
  GameData data;
  if (!LoadRecord(GameDataKey, data)) return std::nullopt;
  return data;
}

GameData Database::LoadOrCreateData() {
  if (std::optional<GameData> stored = LoadData()) return std::move(*stored);
  GameData fresh;
  SaveData(fresh);
  return fresh;
}

bool Database::SaveGameplayData(const GameplayData& data) { return StoreText(GameplayDataKey, ToText(data)); }

std::unique_ptr<GameplayData> Database::LoadGameplayData() {
  auto data = std::make_unique<GameplayData>();
  if (!LoadRecord(GameplayDataKey, *data)) return nullptr;
  return data;
}

}  // namespace Tamberlin::Data
