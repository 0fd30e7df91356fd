#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/GameData.h"
#include "data/GameplayData.h"
#include "platform/data/Json.h"
#include "platform/data/Prefs.h"

namespace Tamberlin::Data {

// The two saved texts in stored preferences: "GameData" (the per-device
// record) and "GameplayData" (the game's progress). Each save writes the
// whole record and flushes.
//
// A stored text that cannot be read as its record is not lost: it is kept in
// a file beside the preferences (see Prefs::KeepAside), logged, and the load
// answers as if the key were missing, so the caller starts from defaults.
// A text with some unreadable members loads the rest; those members take
// their defaults with a warning each, and the original is kept aside too. A
// text that could not be kept aside is never overwritten (Prefs::Protect).
class Database {
 public:
  static constexpr std::string_view GameDataKey = "GameData";
  static constexpr std::string_view GameplayDataKey = "GameplayData";

  // Opens the stored preferences of this install in `folder` (the default
  // folder when empty) and returns the per-device record, creating and
  // saving it on a first launch.
  static GameData Start(const std::string& folder);

  // False (with the reason logged) when the text did not reach the disk.
  static bool SaveData(const GameData& data);
  static std::optional<GameData> LoadData();
  // The session's start: the stored record, or a new one saved at once.
  static GameData LoadOrCreateData();

  static bool SaveGameplayData(const GameplayData& data);
  // Not initialised: the zone hub calls Initialize with its configuration.
  static std::unique_ptr<GameplayData> LoadGameplayData();

  // The stored texts and their reading, for tests and tools.
  static std::string ToText(const GameData& data);
  static std::string ToText(const GameplayData& data);
  // False, with `error`, when the text is not its record at all; members that
  // could not be read keep their defaults and are listed in `warnings`.
  static bool TryRead(std::string_view text, GameData& out, std::string& error,
                      std::vector<std::string>* warnings = nullptr);
  static bool TryRead(std::string_view text, GameplayData& out, std::string& error,
                      std::vector<std::string>* warnings = nullptr);

  // The stored preferences the texts live in.
  static platform::Prefs& Store();
};

}  // namespace Tamberlin::Data
