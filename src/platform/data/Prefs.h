#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

class BackgroundFileWriter;

// Stored preferences: a string, int and float store kept in one file per
// install, written to disk only by Flush.
//
// Flush is durable (see DurableFile): after a crash at any moment the file
// holds the previous flush or the new one. A file that cannot be read at
// start-up is not overwritten: it is renamed aside ("prefs.json.corrupt-<time>"),
// the reason is logged and the store starts empty.
class Prefs {
 public:
  static constexpr std::string_view FileName = "prefs.json";

  // The identity's data folder under $XDG_DATA_HOME, else under ~/.local/share.
  static std::string DefaultFolder();

  // Opens (or starts) the store of `folder`, creating the folder if needed.
  explicit Prefs(std::string folder);
  // Waits for a write still under way.
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // The store the game uses: the installed one, else one in DefaultFolder().
  static Prefs& Current();
  static void Install(std::unique_ptr<Prefs> prefs);

  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  // Every key but the protected ones.
  void DeleteAll();

  void SetString(std::string_view key, std::string value);
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  // A key holding another kind of value reads as the default.
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;

  // Writes every key to the file; false (and a logged error) when it could not.
  // Writing in the background, Flush hands the text to the writer thread and
  // returns at once; a write that failed there makes the next Flush (or
  // WaitForWrites) return false and log why.
  bool Flush();
  void WriteInBackground(bool background);
  bool WritesInBackground() const { return writer != nullptr; }
  // Blocks until every flushed text is on disk; false when a write failed.
  bool WaitForWrites();

  // Keeps a text that could not be used (an unreadable saved record) in a
  // file beside the store, "<key>.unreadable-<time>.txt"; returns its path, or
  // empty when it could not be written.
  std::string KeepAside(std::string_view key, std::string_view text);
  // A key whose text could not be kept aside keeps that text: setting or
  // deleting it is refused from then on, so no flush can destroy it.
  void Protect(std::string_view key);
  bool IsProtected(std::string_view key) const;

  const std::string& folder() const { return folderPath; }
  std::string FilePath() const;
  // Files that opening renamed or copied aside, for the log and tests.
  const std::vector<std::string>& SetAside() const { return setAside; }

 private:
  using Value = std::variant<std::string, int32_t, float>;
  void Load();

  std::string folderPath;
  std::map<std::string, Value, std::less<>> values;
  std::vector<std::string> setAside;
  std::set<std::string, std::less<>> protectedKeys;
  bool protectFile = false;  // an unreadable file that could not be moved aside
  std::unique_ptr<BackgroundFileWriter> writer;
};

}  // namespace platform
