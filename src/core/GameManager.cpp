/*
 * Runs the session: it loads or creates the player's record, sets the come-back reminder, switches
 * zones, and saves on pause, loss of focus and quit. Awake does the launch in order and ends by
 * asking LoadingManager for the first zone; OnEnable adds the graphics listener, and Start sends
 * the first settings event. The record in `data` is the state these steps share. DirectInstance
 * checks keep a duplicate session object out of the launch and the saves.
 */
#include "core/GameManager.h"

#include <fmt/format.h>

#include "core/AudioAssistant.h"
#include "core/EventGlobalManager.h"
#include "core/IAdvertLayer.h"
#include "core/IPanelHost.h"
#include "core/LoadingManager.h"
#include "core/PushNotificationManager.h"
#include "data/ConfigManager.h"
#include "data/Database.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/Fields.h"
#include "platform/render/Screen.h"
#include "platform/services/Analytics.h"
#include "platform/services/Connectivity.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using Tamberlin::Data::Database;
using Tamberlin::Data::GameData;

namespace {

constexpr int HighPerformanceFrameRate = 60;
constexpr int LowPerformanceFrameRate = 30;
constexpr int SecondsPerMinute = 60;
// The reminder comes half an hour after the longest offline stretch that pays.
constexpr int RemindComebackExtraSeconds = 1800;

bool IsZone(int value) {
  // Zones index the scene map directly, so this bound is what keeps LoadGameplayScene inside it.
  return value >= 0 && value < static_cast<int>(GameManager::gameplaySceneToSceneIndexMap.size());
}

// The session's sound configuration picks the audio player's clips and mix levels.
void UseConfiguredSounds() {
  ConfigManager* cfg = ConfigManager::DirectInstance();
  AudioAssistant* audio = AudioAssistant::DirectInstance();
  // With either one missing, the audio player stays on the sounds it already has.
  if (cfg == nullptr || audio == nullptr) return;
  SoundConfig& sound = cfg->audioCfg;
  AudioAssistant::Selection selection;
  for (int i = 0; i < SoundTypeCount; ++i) {
    // An empty name here leaves that effect on the bank's clip.
    selection.effectClips[static_cast<size_t>(i)] = sound.GetAudio(static_cast<SoundType>(i));
  }
  for (const Bgm& bgm : sound.ListBgm) selection.music.emplace_back(bgm.name, bgm.track);
  selection.animalCalls.insert(sound.animalSoundLookup.begin(), sound.animalSoundLookup.end());
  selection.musicVolume = sound.volumeBgm;
  selection.effectsVolume = sound.volumeSfx;
  std::string error;
  // One unknown clip name rejects the whole configuration, and the player keeps what it had.
  if (!audio->TryUseSelection(selection, error)) platform::Log::Error("the sound configuration: " + error);
}

}  // namespace

void GameManager::Describe(platform::Fields<GameManager>& f) { f.Add("gameSetting", &GameManager::gameSetting); }

void GameManager::Awake() {
  Singleton<GameManager>::Awake();
  if (DirectInstance() != this) return;  // a second session object stays idle
  // The record comes first, because the reminder set-up and the choice of zone both read it.
  LoadGameData();
  SetupPushNotification();
  if (IPanelHost* panels = IPanelHost::Current()) panels->Init();
  OfflineIncomeChecked = false;
  gameInited = true;
  if (IAdvertLayer* services = IAdvertLayer::Current()) services->StartServices();
  if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnGameInited.Invoke();
  gameplaySceneEnterTimePoint = platform::Time::unscaledTime();
  // An override wins over the saved zone, and both go through the same check.
  int zone = startZoneOverride.value_or(data.User.CurrentGameplaySceneIndex);
  if (!IsZone(zone)) {
    platform::Log::Warning("the saved zone " + std::to_string(zone) + " does not exist; starting in zone 0");
    zone = 0;
  }
  LoadGameplayScene(static_cast<GameplayScene>(zone), true);
}

void GameManager::LoadGameData() {
  if (std::optional<GameData> stored = Database::LoadData()) {
    data = std::move(*stored);
    platform::Log::Info(fmt::format("GameData: read the stored record (sessions played {}, zone {}, last log-out {})",
                                    data.User.SessionPlayed, data.User.CurrentGameplaySceneIndex,
                                    data.User.LastTimeLogOut.ToIso8601()));
    return;
  }
  // Reached when no stored record was returned. A failed save is only logged, and play goes on
  // with the record in memory.
  data = GameData{};
  if (Database::SaveData(data)) {
    platform::Log::Info("GameData: first launch, created and saved a new record");
  } else {
    platform::Log::Error("GameData: first launch, created a new record but could not save it");
  }
}

void GameManager::SetupPushNotification() {
  // A default-built GameConfig supplies the limit when there is no ConfigManager.
  int maxOfflineRemindMinute = GameConfig{}.MaxOfflineRemindMinute;
  if (ConfigManager* cfg = ConfigManager::Instance()) maxOfflineRemindMinute = cfg->gameCfg.MaxOfflineRemindMinute;
  // For a limit of 120 minutes this gives 120 * 60 + 1800 = 9000 seconds.
  _secondToRemindComeback = maxOfflineRemindMinute * SecondsPerMinute + RemindComebackExtraSeconds;
  // Only one of the two happens here: the reminder is scheduled if RequestedPN is already set,
  // otherwise the request is started.
  if (data.Setting.RequestedPN) {
    SetupRemindOfflinePushNotification();
  } else if (PushNotificationManager* push = PushNotificationManager::Instance()) {
    push->StartRequest();
  }
}

void GameManager::SetupRemindOfflinePushNotification() {
  PushNotificationManager* push = PushNotificationManager::Instance();
  if (push == nullptr) return;
  // Cancelling first replaces a pending reminder, so the delay counts from now.
  push->CancelNotification(PushNotificationType::RemindComeback);
  push->ScheduleNotification(PushNotificationType::RemindComeback, RemindComebackText, _secondToRemindComeback);
  SaveData();
}

void GameManager::OnEnable() {
  if (DirectInstance() != this) return;
  if (EventGlobalManager* events = EventGlobalManager::Instance()) {
    // Must be in place before Start invokes the event, or the saved graphics setting would not be
    // applied at launch.
    events->OnUpdateSetting.AddListener(*this, &GameManager::UpdateGraphicSetting);
  }
}

void GameManager::Start() {
  if (DirectInstance() != this) return;
  // The clips and base levels go in before the event below, so listeners that apply the saved
  // volumes work with the configured mix.
  UseConfiguredSounds();
  if (IAdvertLayer* ads = IAdvertLayer::Current()) ads->InitAdverts();
  if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnUpdateSetting.Invoke();
}

void GameManager::OnDestroy() {
  if (EventGlobalManager* events = EventGlobalManager::DirectInstance()) {
    events->OnUpdateSetting.RemoveListener(*this, &GameManager::UpdateGraphicSetting);
  }
}

void GameManager::LoadGameplayScene(GameplayScene gameplayScene, bool initialLoad) {
  // None is silently ignored, while other values outside the map are logged as errors.
  if (gameplayScene == GameplayScene::None) return;
  const int zone = static_cast<int>(gameplayScene);
  if (!IsZone(zone)) {
    platform::Log::Error("there is no zone " + std::to_string(zone) + " to load");
    return;
  }
  const float now = platform::Time::unscaledTime();
  // Seconds spent in the zone being left: entered at 100 and left at 340 gives 240.
  GameplayScenePlayTime = now - gameplaySceneEnterTimePoint;
  gameplaySceneEnterTimePoint = now;
  // Has to run before CurrentGameplaySceneIndex changes, because the event takes the zone's name
  // from it. The first load leaves no zone, so it reports nothing.
  if (!initialLoad) OnGameplaySceneExit();
  if (IPanelHost* panels = IPanelHost::Current()) panels->ClearGui();
  data.User.CurrentGameplaySceneIndex = zone;
  if (LoadingManager* loading = LoadingManager::Instance()) {
    // The override changes only which scene is loaded; the record still holds the requested zone.
    const SceneIndex scene = gameplaySceneOverride.value_or(gameplaySceneToSceneIndexMap[static_cast<size_t>(zone)]);
    loading->LoadScene(scene, nullptr, false);
  }
}

bool GameManager::EnableAds() {
  if (!adsEnabled) return false;
  const IAdvertLayer* ads = IAdvertLayer::Current();
  // The local switch above can only turn adverts off; without an advert layer it decides alone.
  return ads == nullptr || ads->RemoteAdsEnabled();
}

bool GameManager::NetworkAvailable() {
  platform::Engine* engine = platform::Engine::Current();
  // No engine counts as online, so its absence does not block callers.
  return engine == nullptr || engine->GetModule<platform::Connectivity>().Reachable();
}

std::string GameManager::GameVersion() const {
  return fmt::format("{}.{}.{}", gameSetting.gameVersion, gameSetting.bundleVersion, gameSetting.buildVersion);
}

bool GameManager::AddMoney(int value) {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub != nullptr) hub->Data().AddMoney(value);
  const bool added = hub != nullptr;
  // Sent on failure too, so listeners must look at the flag and not take the event as proof of a
  // change.
  if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnMoneyChange.Invoke(added);
  return added;
}

bool GameManager::SpendMoney(int value) {
  GameplayManager* hub = GameplayManager::Instance();
  // Without a zone hub the short circuit skips the subtraction and the spending counts as refused.
  const bool paid = hub != nullptr && hub->Data().SubtractMoney(value);
  if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnMoneyChange.Invoke(paid);
  return paid;
}

void GameManager::UpdateGraphicSetting() {
  platform::Engine* engine = platform::Engine::Current();
  if (engine == nullptr) return;
  platform::Screen& screen = engine->GetModule<platform::Screen>();
  if (data.Setting.HighPerformance) {
    screen.SetTargetFrameRate(HighPerformanceFrameRate);
    screen.SetResolution(screen.width(), screen.height(), true);
  } else {
    screen.SetTargetFrameRate(LowPerformanceFrameRate);
    screen.SetResolution(screen.width() / 2, screen.height() / 2, true);
  }
}

void GameManager::Logout() {
  // Stamped before the save, so the stored record carries this log-out time.
  data.User.LastTimeLogOut = platform::DateTime::Now();
  SaveData();
  OnGameplaySceneExit();
}

void GameManager::SaveData() { Database::SaveData(data); }

void GameManager::OnGameplaySceneExit() {
  platform::Engine* engine = platform::Engine::Current();
  if (engine == nullptr) return;
  const auto zone = static_cast<GameplayScene>(data.User.CurrentGameplaySceneIndex);
  // Gameplay events carry the build's prefix: "vlQuenby_game_session_played".
  engine->GetModule<platform::Analytics>().LogEvent(
      gameSetting.firebaseEventPrefix + "_" + SessionEventName,
      {{"name", std::string(platform::EnumName(zone))}, {"session_time", static_cast<double>(GameplayScenePlayTime)}});
}

void GameManager::OnApplicationPause(bool paused) {
  // A mobile system may end a paused app without a quit call, so the record is saved now. A
  // duplicate object must not do this: it never loaded the record and would save its own over the
  // real one.
  if (paused && DirectInstance() == this) Logout();
}

void GameManager::OnApplicationFocus(bool focused) {
  if (!focused && DirectInstance() == this) Logout();
}

void GameManager::OnApplicationQuit() {
  if (DirectInstance() == this) {
    // Counted before Logout, whose save is the one that stores the new number.
    data.User.SessionPlayed += 1;
    Logout();
  }
  // The base handler runs for a duplicate as well, and for the real session only after its save.
  Singleton<GameManager>::OnApplicationQuit();
}
