#include "data/Database.h"

#include "platform/core/Log.h"

namespace Tamberlin::Data {
namespace {

template <class Record>
bool ReadText(std::string_view text, Record& out, std::string& error) {
  platform::Json json;
  if (!platform::JsonFormat::TryParse(text, json, error)) return false;
  platform::ReadContext ctx;
  ctx.strict = false;  // members of later versions are skipped
  if (platform::ReadRecord(out, json, ctx)) return true;
  error = ctx.Error();
  return false;
}

// The text under `key` read into `out`; false when the key is missing or
// its text unreadable (then kept aside first).
template <class Record>
bool LoadRecord(std::string_view key, Record& out) {
  platform::Prefs& prefs = Database::Store();
  if (!prefs.HasKey(key)) return false;
  const std::string text = prefs.GetString(key);
  std::string error;
  if (ReadText(text, out, error)) return true;
  const std::string kept = prefs.KeepAside(key, text);
  platform::Log::Warning("the saved " + std::string(key) + " could not be read (" + error + "); " +
                         (kept.empty() ? std::string("it could not be kept aside") : "kept it as " + kept) +
                         " and started from defaults");
  return false;
}

void StoreText(std::string_view key, std::string text) {
  platform::Prefs& prefs = Database::Store();
  prefs.SetString(key, std::move(text));
  prefs.Flush();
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

bool Database::TryRead(std::string_view text, GameData& out, std::string& error) { return ReadText(text, out, error); }

bool Database::TryRead(std::string_view text, GameplayData& out, std::string& error) {
  return ReadText(text, out, error);
}

void Database::SaveData(const GameData& data) { StoreText(GameDataKey, ToText(data)); }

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

void Database::SaveGameplayData(const GameplayData& data) { StoreText(GameplayDataKey, ToText(data)); }

std::unique_ptr<GameplayData> Database::LoadGameplayData() {
  auto data = std::make_unique<GameplayData>();
  if (!LoadRecord(GameplayDataKey, *data)) return nullptr;
  return data;
}

}  // namespace Tamberlin::Data
