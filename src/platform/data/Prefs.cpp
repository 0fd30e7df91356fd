/*
 * Keeps typed preferences in a map in memory and mirrors them to one JSON file. Opening a store
 * creates its folder and loads the file; setters and deletes change only the map, and Flush
 * serialises the whole map, either straight to disk or through a background writer. Two refusals
 * guard data that could not be read: protectFile stops Flush from writing at all, while
 * protectedKeys stops changes to single keys. A failed background write surfaces at the next Flush
 * or WaitForWrites, whichever takes it first.
 */
#include "platform/data/Prefs.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/AppIdentity.h"
#include "platform/core/Log.h"
#include "platform/data/BackgroundFileWriter.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/DateTime.h"
#include "platform/data/DurableFile.h"
#include "platform/data/Json.h"

namespace platform {
namespace {

// Returns the owning pointer by reference so that Current can fill it and Install can replace it.
// It is built on first use, so static initialisation order does not matter.
std::unique_ptr<Prefs>& InstalledPrefs() {
  static std::unique_ptr<Prefs> prefs;
  return prefs;
}

// Keys become file names: keep letters, digits and a few marks.
std::string FileSafe(std::string_view key) {
  std::string safe;
  for (char c : key) {
    const bool keep =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    safe += keep ? c : '_';
  }
  // "save/slot 1" becomes "save_slot_1", ".x" becomes "_.x" and an empty key becomes "_". Distinct
  // keys can meet: "a/b" and "a b" both give "a_b".
  if (safe.empty() || safe.front() == '.') safe.insert(safe.begin(), '_');
  return safe;
}

// Unsigned numbers are told apart: the largest ones would read as negative.
bool FitsInt32(const Json& value) {
  // The parser stores non-negative integers as unsigned, so 5 is judged here and -5 on the next
  // line. 2147483648 is one too large and fails.
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
  return value.is_number_integer() && value.get<int64_t>() >= INT32_MIN && value.get<int64_t>() <= INT32_MAX;
}

}  // namespace

std::string Prefs::DefaultFolder() {
  const std::string& folder = AppIdentity::Current().dataFolderName;
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and HOME is tried next.
  if (xdg != nullptr && xdg[0] == '/') return std::string(xdg) + "/" + folder;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/" + folder;
  // With neither variable usable, the folder is relative to the working directory.
  return folder + "-data";
}

Prefs::Prefs(std::string folder) : folderPath(std::move(folder)) {
  std::string error;
  if (!DurableFile::CreateFolders(folderPath, error)) Log::Error("preferences: " + error);
  // A store of the same folder may still be writing: read what it wrote last.
  if (Prefs* installed = InstalledPrefs().get(); installed != nullptr && installed->folderPath == folderPath) {
    // Matters when one store replaces another: the new one is built before Install drops the old
    // one, whose writer may still hold a text. Folders are compared as plain text, so "a" and "a/"
    // count as different.
    installed->WaitForWrites();
  }
  Load();
}

Prefs::~Prefs() {
  // Waits so that a failed background write is still logged. Changes made since the last Flush are
  // not written.
  if (writer) WaitForWrites();
}

void Prefs::WriteInBackground(bool background) {
  // The presence of a writer is the mode itself, so asking for the current mode does nothing.
  if (background == (writer != nullptr)) return;
  if (background) {
    writer = std::make_unique<BackgroundFileWriter>(FilePath());
    return;
  }
  WaitForWrites();
  writer.reset();
}

bool Prefs::WaitForWrites() {
  if (!writer) return true;
  writer->WaitIdle();
  // Taken only after the wait, so the outcome of the last submitted text is included.
  const std::string failure = writer->TakeFailure();
  if (failure.empty()) return true;
  Log::Error("preferences not saved: " + failure);
  return false;
}

Prefs& Prefs::Current() {
  auto& prefs = InstalledPrefs();
  if (!prefs) prefs = std::make_unique<Prefs>(DefaultFolder());
  return *prefs;
}

// Destroys the previous store, so references obtained from Current() before this call must not be
// used afterwards. Installing null makes the next Current() open the default folder.
void Prefs::Install(std::unique_ptr<Prefs> prefs) { InstalledPrefs() = std::move(prefs); }

std::string Prefs::FilePath() const { return folderPath + "/" + std::string(FileName); }

void Prefs::Load() {
  const std::string path = FilePath();
  // No file is the normal first start: the store stays empty and nothing is logged.
  if (!DurableFile::Exists(path)) return;
  std::string text;
  std::string error;
  Json json;
  const std::string stamp = ".corrupt-" + DateTime::Now().ToCompactText();
  if (!ContentLibrary::TryReadText(path, text, error) || !JsonFormat::TryParse(text, json, error) ||
      !json.is_object()) {
    // No error text at this point means the text parsed but its top level is, say, an array.
    if (error.empty()) error = "it holds " + std::string(JsonFormat::KindName(json)) + ", not an object of keys";
    const std::string aside = DurableFile::UnusedName(path + stamp, "");
    // Renaming frees the original path, so a later Flush can write a new file there.
    if (std::rename(path.c_str(), aside.c_str()) == 0) {
      setAside.push_back(aside);
      Log::Warning("preferences file " + path + " could not be read (" + error + "); kept it as " + aside +
                   " and started with empty preferences");
    } else {
      Log::Error("preferences file " + path + " could not be read (" + error +
                 ") nor renamed aside; started with empty preferences and will not overwrite it");
      protectFile = true;
    }
    return;
  }
  std::string dropped;
  for (const auto& [key, value] : json.items()) {
    if (value.is_string()) {
      values[key] = value.get<std::string>();
    } else if (value.is_number_float()) {
      // The kind follows the JSON spelling: 3.0 loads as a float but 3 as an int, for which
      // GetFloat returns its default.
      values[key] = static_cast<float>(value.get<double>());
    } else if (FitsInt32(value)) {
      values[key] = static_cast<int32_t>(value.get<int64_t>());
    } else {
      // Lands here: booleans, nulls, arrays, objects and integers beyond 32 bits, such as
      // 3000000000.
      dropped += (dropped.empty() ? "" : ", ") + key;
    }
  }
  if (!dropped.empty()) {
    // Keep the original before the next Flush drops those keys for good.
    const std::string aside = DurableFile::UnusedName(path + stamp, "");
    // A copy rather than a rename, because the readable keys stay in use and the file remains
    // valid until the next Flush.
    if (DurableFile::Write(aside, text, error)) {
      setAside.push_back(aside);
      Log::Warning("preferences file " + path + ": keys of no known kind were dropped (" + dropped +
                   "); the original is kept as " + aside);
    } else {
      Log::Error("preferences file " + path + ": keys of no known kind (" + dropped + ") could not be kept aside (" +
                 error + "); the file will not be overwritten");
      // Values can still be read and set in memory; only Flush refuses.
      protectFile = true;
    }
  }
}

bool Prefs::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void Prefs::DeleteKey(std::string_view key) {
  if (IsProtected(key)) return;
  if (auto it = values.find(key); it != values.end()) values.erase(it);
}

void Prefs::DeleteAll() {
  std::erase_if(values, [this](const auto& entry) { return !IsProtected(entry.first); });
}

void Prefs::SetString(std::string_view key, std::string value) {
  // Assigning replaces the kind as well as the value, so a key that held an int becomes a string.
  // A protected key is skipped without a log line.
  if (!IsProtected(key)) values[std::string(key)] = std::move(value);
}
void Prefs::SetInt(std::string_view key, int32_t value) {
  if (!IsProtected(key)) values[std::string(key)] = value;
}
void Prefs::SetFloat(std::string_view key, float value) {
  if (!IsProtected(key)) values[std::string(key)] = value;
}

// The key need not exist yet. Protection lasts as long as this object and is not stored, so a
// newly opened store has to be told again.
void Prefs::Protect(std::string_view key) { protectedKeys.emplace(key); }

bool Prefs::IsProtected(std::string_view key) const { return protectedKeys.find(key) != protectedKeys.end(); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values.find(key);
  if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return std::string(defaultValue);
  return std::get<std::string>(it->second);
}

int32_t Prefs::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values.find(key);
  // Kinds are not converted: after SetFloat("n", 2.0f), GetInt("n") gives the default, not 2.
  if (it == values.end() || !std::holds_alternative<int32_t>(it->second)) return defaultValue;
  return std::get<int32_t>(it->second);
}

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values.find(key);
  if (it == values.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
  return std::get<float>(it->second);
}

bool Prefs::Flush() {
  if (protectFile) {
    Log::Error("preferences not saved: " + FilePath() + " could not be read nor moved aside, so it is left as it is");
    return false;
  }
  Json json = Json::object();
  for (const auto& [key, value] : values) {
    if (const auto* s = std::get_if<std::string>(&value)) {
      json[key] = *s;
    } else if (const auto* i = std::get_if<int32_t>(&value)) {
      json[key] = *i;
    } else {
      json[key] = JsonFormat::Float(std::get<float>(value));
    }
  }
  std::string text = JsonFormat::DumpIndented(json) + "\n";
  if (writer) {
    // Taken before the new text is submitted, so a failure found here belongs to an earlier write.
    // The new text is handed over even when this call returns false.
    const std::string failure = writer->TakeFailure();
    writer->Submit(std::move(text));
    if (failure.empty()) return true;
    Log::Error("preferences not saved: " + failure);
    return false;
  }
  std::string error;
  if (DurableFile::Write(FilePath(), text, error)) return true;
  Log::Error("preferences not saved: " + error);
  return false;
}

std::string Prefs::KeepAside(std::string_view key, std::string_view text) {
  // For the key "a/b" the name starts with "a_b.unreadable-" and the time. An empty result tells
  // the caller that nothing was kept, which is the case Protect exists for.
  const std::string base = folderPath + "/" + FileSafe(key) + ".unreadable-" + DateTime::Now().ToCompactText();
  const std::string path = DurableFile::UnusedName(base, ".txt");
  std::string error;
  if (DurableFile::Write(path, text, error)) return path;
  Log::Error("could not keep the unreadable text of '" + std::string(key) + "': " + error);
  return {};
}

}  // namespace platform
