#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/GameplayManager.h"
#include "core/SceneIndex.h"
#include "core/VLGameSetting.h"
#include "data/GameData.h"
#include "util/Singleton.h"

// The session: launches the game, keeps the per-device record GameData,
// loads zone scenes behind the loading screen and logs out when the app is
// paused, loses focus or quits. Lives in the splash scene and survives every
// scene load.
class GameManager : public Singleton<GameManager> {
 public:
  using GameplayScene = GameplayManager::GameplayScene;

  // The scene of each zone, by zone number.
  static constexpr std::array<SceneIndex, 3> gameplaySceneToSceneIndexMap = {
      SceneIndex::Gameplay, SceneIndex::Gameplay2, SceneIndex::Gameplay3};
  static constexpr const char* RemindComebackText = "Your zoo needs a manager. Play now!";
  static constexpr const char* SessionEventName = "game_session_played";

  VLGameSetting gameSetting;       // authored in the splash scene
  Tamberlin::Data::GameData data;  // loaded when the session starts
  bool gameInited = false;         // the launch sequence has run
  bool OfflineIncomeChecked = false;
  float GameplayScenePlayTime = 0.0f;  // unscaled seconds of the last completed zone stay

  static void Describe(platform::Fields<GameManager>& f);

  Tamberlin::Data::UserData& User() { return data.User; }
  Tamberlin::Data::SettingData& Setting() { return data.Setting; }

  // Loads the scene of a zone behind the loading screen; None is ignored.
  void LoadGameplayScene(GameplayScene gameplayScene, bool initialLoad);

  // Whether adverts may be shown: on unless this install switched them off
  // (--no-ads, or a test) or remote configuration did ("AdsEnabled").
  static bool EnableAds();
  static void SetEnableAds(bool value) { adsEnabled = value; }
  // The device's reachability (the stand-in setting "reachable" on a desktop).
  static bool NetworkAvailable();
  // "1.0.1.0" with the default settings.
  std::string GameVersion() const;

  // The game has one wallet, the gameplay record's: these go to the loaded
  // zone's record and announce the result on OnMoneyChange. Without a zone
  // there is no wallet, and both report false.
  bool AddMoney(int value);
  // Refused (false, money unchanged) when the wallet holds less than `value`.
  bool SpendMoney(int value);

  void UpdateGraphicSetting();
  // Stamps the log-out time, saves GameData and sends the session event.
  void Logout();
  void SetupRemindOfflinePushNotification();
  // Writes GameData to stored preferences.
  void SaveData();

  // The zone to start in instead of the saved one (the --zone flag).
  static void SetStartZoneOverride(std::optional<int> zone) { startZoneOverride = zone; }
  // A scene that plays instead of every zone's own (the developer sandbox).
  static void SetGameplaySceneOverride(std::optional<SceneIndex> scene) { gameplaySceneOverride = scene; }

  float GameplaySceneEnterTimePoint() const { return gameplaySceneEnterTimePoint; }
  int SecondToRemindComeback() const { return _secondToRemindComeback; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

 private:
  void LoadGameData();
  void SetupPushNotification();
  void OnGameplaySceneExit();

  static inline bool adsEnabled = true;
  static inline std::optional<int> startZoneOverride;
  static inline std::optional<SceneIndex> gameplaySceneOverride;

  float gameplaySceneEnterTimePoint = 0.0f;
  int _secondToRemindComeback = 0;
};
