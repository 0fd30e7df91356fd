#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "data/GameData.h"
#include "data/UnlockState.h"
#include "platform/data/DateTime.h"

enum class ItemType : int32_t;
enum class StaffType : int32_t;
class GameplayConfig;

namespace Tamberlin::Data {
class GameplayData;
}

namespace testing_support {

// The wrapper sites of the shipped zone intros (meadow, coast).
inline constexpr int SaveBuilderIntroWrappers[] = {2700, 3700};

// Writes the two stored texts a play test starts from ("GameplayData" and
// "GameData"), made by the game's own records and writers from the shipped
// configuration, so they are exactly what the game would have saved. Records
// of sites start from their configured defaults, as the game creates them.
//
//   SaveBuilder().InZone(1).Money(500).ProgressLevel(21).Enclosure(2100, 1).Store();
class SaveBuilder {
 public:
  // An unlock state for a site bought outright, and one still owing `price`.
  static constexpr Tamberlin::Data::UnlockState Open{true, 0};
  static constexpr Tamberlin::Data::UnlockState Owing(int price) { return {false, price}; }

  // A new game in zone 0 on the configuration `configName` of data/config.
  explicit SaveBuilder(std::string_view configName = "Gameplay.json");
  ~SaveBuilder();
  SaveBuilder(const SaveBuilder&) = delete;
  SaveBuilder& operator=(const SaveBuilder&) = delete;

  // The zone the session loads at launch, unlocked and visited. Staff rooms
  // are looked up in this zone's configuration: name it first.
  SaveBuilder& InZone(int zone);
  SaveBuilder& UnlockZone(int zone);
  SaveBuilder& Money(int amount);
  // Past a zone intro's level the intro counts as seen (IntroSeen).
  SaveBuilder& ProgressLevel(int level);
  // The zone intro of the wrapper site `wrapperID` has played.
  SaveBuilder& IntroSeen(int wrapperID);
  SaveBuilder& TutorialFinished();
  SaveBuilder& LoggedOutAt(const platform::DateTime& time);
  SaveBuilder& IdleTime(int zone, float seconds);

  // Sites by identifier, with their stored unlock state (open by default).
  SaveBuilder& Enclosure(int id, int animals, Tamberlin::Data::UnlockState unlock = Open);
  SaveBuilder& StaffRoom(StaffType type, int id, int staff, Tamberlin::Data::UnlockState unlock = Open);
  SaveBuilder& ProductionSite(ItemType item, int id, Tamberlin::Data::UnlockState unlock = Open);
  // A grass or seaweed field with `slots` bought beyond the first.
  SaveBuilder& Field(ItemType item, int id, int slots, Tamberlin::Data::UnlockState unlock = Open);
  SaveBuilder& Storage(ItemType item, int id, Tamberlin::Data::UnlockState unlock = Open);
  SaveBuilder& TransformationSite(int id, Tamberlin::Data::UnlockState unlock = Open);
  SaveBuilder& FishingSite(int id, Tamberlin::Data::UnlockState unlock = Open);
  // New ground (an unlockable wrapper site).
  SaveBuilder& Ground(int id, Tamberlin::Data::UnlockState unlock = Open);

  // The records themselves, for anything the steps above do not cover.
  Tamberlin::Data::GameplayData& Gameplay() { return *gameplay; }
  Tamberlin::Data::GameData& Session() { return session; }

  std::string GameplayText() const;
  std::string GameDataText() const;
  // Both texts under their keys in the installed stored preferences, flushed.
  void Store() const;

 private:
  std::shared_ptr<GameplayConfig> config;
  std::unique_ptr<Tamberlin::Data::GameplayData> gameplay;
  Tamberlin::Data::GameData session;
};

}  // namespace testing_support
