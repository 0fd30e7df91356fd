#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
class Database {
 public:
  static constexpr std::string_view GameDataKey = "GameData";
  static constexpr std::string_view GameplayDataKey = "GameplayData";

  // Opens the stored preferences of this install in `folder` (the default
  // folder when empty) and returns the per-device record, creating and
  // saving it on a first launch.
  static GameData Start(const std::string& folder);

  static void SaveData(const GameData& data);
  static std::optional<GameData> LoadData();
  // The session's start: the stored record, or a new one saved at once.
  static GameData LoadOrCreateData();

  static void SaveGameplayData(const GameplayData& data);
  // Not initialised: the zone hub calls Initialize with its configuration.
  static std::unique_ptr<GameplayData> LoadGameplayData();

  // The stored texts and their reading, for tests and tools.
  static std::string ToText(const GameData& data);
  static std::string ToText(const GameplayData& data);
  static bool TryRead(std::string_view text, GameData& out, std::string& error);
  static bool TryRead(std::string_view text, GameplayData& out, std::string& error);

  // The stored preferences the texts live in.
  static platform::Prefs& Store();
};

}  // namespace Tamberlin::Data
