/*
 * Builds a game that begins on arrival in a later zone and stores it as if it had been played up
 * to there. TryWrite checks the stage name and that the store is empty before it loads the
 * configuration, then prepares the progress in memory and saves it at the end. Failures before the
 * save therefore leave the store as it was.
 */
#include "app/EconomyStartSave.h"

#include <memory>

#include "data/Database.h"
#include "data/GameData.h"
#include "data/GameplayConfig.h"
#include "data/GameplayData.h"
#include "data/AgentStateData.h"
#include "data/ProgressUnlockConfig.h"
#include "data/UpgradeStateExtensions.h"
#include "platform/data/Prefs.h"

namespace {

constexpr std::string_view EconomyStartMeadow = "meadow";
constexpr int EconomyStartMeadowZone = 1;
constexpr int EconomyStartMeadowGateID = 200;  // the meadow's entry in the zone list
constexpr std::string_view EconomyStartCoast = "coast";
constexpr int EconomyStartCoastZone = 2;
constexpr int EconomyStartCoastGateID = 300;

}  // namespace

bool EconomyStartSave::IsKnownStage(std::string_view stage) {
  return stage == EconomyStartMeadow || stage == EconomyStartCoast;
}

bool EconomyStartSave::TryWrite(std::string_view stage, std::string& error) {
  using Tamberlin::Data::Database;
  if (!IsKnownStage(stage)) {
    error = "no start save named '" + std::string(stage) + "' (known: meadow, coast)";
    return false;
  }
  platform::Prefs& store = Database::Store();
  // Either key alone is enough to refuse, so a game with only one of its two records is not
  // overwritten.
  if (store.HasKey(Database::GameplayDataKey) || store.HasKey(Database::GameDataKey)) {
    error = "the data folder already holds a game; a start save is written only into an empty one";
    return false;
  }
  std::shared_ptr<GameplayConfig> config = GameplayConfig::Load(error);
  // Both calls receive `error`, so no text is added here when one of them fails.
  if (!config || !config->Initialize(error)) return false;

  Tamberlin::Data::GameplayData gameplay;
  gameplay.Initialize(config);
  // The savanna played through and the meadow's gate bought: the level the
  // gate is sold at, the intro not yet seen.
  const bool coast = stage == EconomyStartCoast;
  const int zone = coast ? EconomyStartCoastZone : EconomyStartMeadowZone;
  const int gate = coast ? EconomyStartCoastGateID : EconomyStartMeadowGateID;
  // Read from the configuration, so the save follows when the gate's required level is changed
  // there.
  const int level = config->ProgressUnlockConfig.GetProgressUnlockInfo(gate).RequiredProgressLevel;
  gameplay.FinishTutorial();
  gameplay.UpdateUnlockProgress(level);
  // For the coast this marks zones 0 and 1 as unlocked and visited. The target zone, 2, is then
  // only unlocked, which keeps its first visit ahead of the player.
  for (int before = 0; before < zone; ++before) {
    gameplay.MarkZoneAsUnlocked(before);
    gameplay.MarkZoneAsVisited(before);
  }
  gameplay.MarkZoneAsUnlocked(zone);
  gameplay.SetCurrentZone(zone);
  gameplay.AddMoney(coast ? CoastArrivalMoney : MeadowArrivalMoney);
  // The keeper's upgrades were all bought on the way through the savanna.
  auto [player, keeper] = gameplay.LoadPlayerStateData();
  if (player != nullptr && keeper != nullptr) {
    using Tamberlin::Data::UpgradeStateExtensions;
    // Repeats until TryUgrade reports that no further step was made. It is handed the state and
    // its config but not the wallet.
    if (keeper->HandCapacityUpgradeState)
      while (UpgradeStateExtensions::TryUgrade(*keeper->HandCapacityUpgradeState, player->HandCapacityUpgradeConfig)) {
      }
    if (keeper->MovementSpeedUpgradeState)
      while (UpgradeStateExtensions::TryUgrade(*keeper->MovementSpeedUpgradeState, player->MovementSpeedUpgradeConfig)) {
      }
  }

  Tamberlin::Data::GameData session;
  // The session record must name the same zone as the gameplay record.
  session.User.CurrentGameplaySceneIndex = zone;
  if (!Database::SaveGameplayData(gameplay) || !Database::SaveData(session)) {
    error = "the start save could not be written";
    return false;
  }
  return true;
}
