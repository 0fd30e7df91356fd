/*
 * Follows a game session from the logo scene through saving, travelling, pausing and quitting,
 * with the stored record, notifications, analytics, screen and audio device as witnesses. Most
 * tests call Launch first, because the session object exists only after the logo scene. Settings
 * take effect in two steps: a field of the session's settings is written, then the update relay is
 * raised and the screen and the audio player follow. Money goes through the session into the
 * wallet of the gameplay record, and the outcome is announced on the money relay. Tests about
 * persistence read the database again or restart the engine instead of trusting the objects in
 * memory.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/AudioAssistant.h"
#include "core/EventGlobalManager.h"
#include "core/GameplayManager.h"
#include "core/LoadingManager.h"
#include "data/Database.h"
#include "data/GameplayData.h"
#include "platform/audio/Audio.h"
#include "platform/core/Time.h"
#include "platform/data/Prefs.h"
#include "platform/render/Screen.h"
#include "platform/services/DesktopNotifications.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/NullAnalytics.h"
#include "platform/services/NullLocalNotifications.h"
#include "support/SessionFixture.h"
#include "ui/GUIManager.h"
#include "ui/UILoading.h"

using GameplayScene = GameplayManager::GameplayScene;
using Tamberlin::Data::Database;

namespace {

class GameManagerTest : public testing_support::SessionFixture {
 protected:
  // Dereferences without a check, so it may be called only once a session exists, after Launch or
  // after waiting for the instance. It looks the session up anew on each call, which keeps it
  // usable after a restart.
  GameManager& Session() { return *GameManager::DirectInstance(); }

  // A listener of the money relay.
  class MoneyListener : public platform::Component {
   public:
    std::vector<bool> heard;
    void OnMoneyChange(bool ok) { heard.push_back(ok); }
  };
};

TEST_F(GameManagerTest, AFirstLaunchCreatesAndSavesGameDataThenLoadsTheFirstZone) {
  // The test depends on an empty store: with a saved record the session would load that instead of
  // creating one.
  ASSERT_FALSE(platform::Prefs::Current().HasKey("GameData"));
  ASSERT_TRUE(engine->Scenes().LoadSceneNow(static_cast<int>(SceneIndex::Logo)));
  // Nothing of the session exists while the logo shows.
  Advance(3.0f);
  EXPECT_EQ(GameManager::DirectInstance(), nullptr);
  ASSERT_TRUE(StepUntil(120, [] { return GameManager::DirectInstance() != nullptr; }));

  // Saved as soon as the session woke, before any zone read it.
  ASSERT_TRUE(platform::Prefs::Current().HasKey("GameData"));
  const std::optional<Tamberlin::Data::GameData> stored = Database::LoadData();
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(stored->Setting.RequestedPN);
  EXPECT_TRUE(stored->Setting.EnablePN);
  EXPECT_EQ(stored->Setting.AndroidPNIndexesV2.size(), 1u);
  EXPECT_EQ(log.Count(platform::Log::Level::Info, "GameData: first launch, created and saved a new record"), 1u);

  GameManager& session = Session();
  EXPECT_TRUE(session.gameInited);
  EXPECT_FALSE(session.OfflineIncomeChecked);
  // 720 * 60 + 1800 is 45000 seconds, or twelve and a half hours; the fire time of the pending
  // notification below is checked against the same number.
  EXPECT_EQ(session.SecondToRemindComeback(), 720 * 60 + 1800);
  ASSERT_EQ(Notifications().Pending().size(), 1u);
  EXPECT_EQ(Notifications().Pending()[0].text, "Your zoo needs a manager. Play now!");
  EXPECT_EQ(Notifications().Pending()[0].channel, "GameNotification");
  ASSERT_EQ(Notifications().Channels().size(), 1u);
  EXPECT_EQ(Notifications().Channels()[0].name, "Vellmor Channel");
  EXPECT_EQ(Notifications().Channels()[0].importance, 4);
  // The wait is measured from now, a little after the notification was scheduled, hence the
  // tolerance of five seconds.
  const double wait = Notifications().Pending()[0].fireTime.SecondsSince(platform::DateTime::Now());
  EXPECT_NEAR(wait, 45000.0, 5.0);

  ASSERT_TRUE(StepUntilZonePlayable(0));
  EXPECT_EQ(engine->Scenes().ActiveScene().name(), "Gameplay");
  EXPECT_EQ(session.User().CurrentGameplaySceneIndex, 0);
  EXPECT_FALSE(GUIManager::DirectInstance()->LoadingUi()->IsVisible()) << "the loading screen closed";
}

TEST_F(GameManagerTest, ASecondLaunchReplacesTheReminderAndKeepsOneStoredId) {
  // The device's service keeps notifications across launches.
  auto install = [this] {
    // The backend belongs to one engine, so it has to be installed again after the restart and
    // before Launch. Both instances use the same data path, which is how the second finds the
    // first one's reminder.
    engine->GetModule<platform::LocalNotifications>().SetBackend(
        std::make_unique<platform::DesktopNotifications>(data.path()));
  };
  install();
  ASSERT_TRUE(Launch());
  // Copied as a number, because the settings it comes from do not outlive the restart.
  const int firstId = Session().Setting().AndroidPNIndexesV2.at(PushNotificationType::RemindComeback);

  QuitAndRestart();
  install();
  ASSERT_TRUE(Launch());
  const auto& ids = Session().Setting().AndroidPNIndexesV2;
  ASSERT_EQ(ids.size(), 1u);
  const int secondId = ids.at(PushNotificationType::RemindComeback);
  EXPECT_NE(secondId, firstId);
  const auto pending = engine->GetModule<platform::LocalNotifications>().Pending();
  ASSERT_EQ(pending.size(), 1u) << "the first reminder was cancelled";
  EXPECT_EQ(pending[0].id, secondId);
  EXPECT_EQ(Session().User().SessionPlayed, 1) << "the first run quit once";
  // Still one after two launches, so the second start loaded the saved record and did not create
  // another.
  EXPECT_EQ(log.Count(platform::Log::Level::Info, "GameData: first launch, created and saved a new record"), 1u);
}

TEST_F(GameManagerTest, TheSavedZoneOrTheOverrideIsWhereTheGameStarts) {
  // The override must be in place before Launch, which chooses the first zone. Zone 2 is the scene
  // Gameplay3: scene names run one ahead of the zone index, and zone 0 is plain Gameplay.
  GameManager::SetStartZoneOverride(2);
  ASSERT_TRUE(Launch());
  EXPECT_EQ(engine->Scenes().ActiveScene().name(), "Gameplay3");
  EXPECT_EQ(Hub()->ZoneID(), 2);

  // With the override cleared, only the saved zone can lead the second start back to Gameplay3.
  GameManager::SetStartZoneOverride(std::nullopt);
  QuitAndRestart();
  ASSERT_TRUE(Launch());
  EXPECT_EQ(engine->Scenes().ActiveScene().name(), "Gameplay3") << "the zone was saved with the quit";
}

TEST_F(GameManagerTest, LoadingNoneIsIgnored) {
  ASSERT_TRUE(Launch());
  GameManager& session = Session();
  const float before = session.GameplayScenePlayTime;
  // Two seconds pass so that a load which did record the stay would change the play time and be
  // noticed.
  Advance(2.0f);
  session.LoadGameplayScene(GameplayScene::None, false);
  Step(10);
  EXPECT_FALSE(LoadingManager::DirectInstance()->IsLoading());
  EXPECT_EQ(session.GameplayScenePlayTime, before);
  EXPECT_EQ(engine->Scenes().ActiveScene().name(), "Gameplay");
  EXPECT_TRUE(Analytics().Events().empty());
}

TEST_F(GameManagerTest, TravellingSendsTheSessionEventOfTheZoneLeftWithItsPlayTime) {
  ASSERT_TRUE(Launch());
  // Drops whatever the launch reported, so that the count below covers the journey alone.
  Analytics().Clear();
  const float entered = Session().GameplaySceneEnterTimePoint();
  Advance(30.0f);
  // Worked out before the load, while the entry time still belongs to the zone being left.
  // Unscaled time is used, so the length of a stay does not depend on the time scale.
  const float expected = platform::Time::unscaledTime() - entered;
  Session().LoadGameplayScene(GameplayScene::Herbivore, false);
  // The event is there as soon as the call returns, before the next zone has loaded, and it names
  // the zone left, not the destination.
  ASSERT_EQ(Analytics().Events().size(), 1u);
  const auto& event = Analytics().Events()[0];
  EXPECT_EQ(event.name, "vlQuenby_game_session_played");
  ASSERT_EQ(event.parameters.size(), 2u);
  EXPECT_EQ(event.parameters[0].name, "name");
  EXPECT_EQ(std::get<std::string>(event.parameters[0].value), "Carnivore");
  EXPECT_EQ(event.parameters[1].name, "session_time");
  EXPECT_NEAR(std::get<double>(event.parameters[1].value), expected, 1e-3);
  ASSERT_TRUE(StepUntilZonePlayable(1));
  EXPECT_EQ(engine->Scenes().ActiveScene().name(), "Gameplay2");
}

TEST_F(GameManagerTest, PauseFocusLossAndQuitLogOut) {
  ASSERT_TRUE(Launch());
  struct Case {
    const char* what;
    std::function<void(platform::Engine&)> send;
    bool logsOut;
  };
  const Case cases[] = {
      {"pause", [](platform::Engine& e) { e.SendApplicationPause(true); }, true},
      {"resume", [](platform::Engine& e) { e.SendApplicationPause(false); }, false},
      {"focus lost", [](platform::Engine& e) { e.SendApplicationFocus(false); }, true},
      {"focus regained", [](platform::Engine& e) { e.SendApplicationFocus(true); }, false},
  };
  for (const Case& c : cases) {
    Analytics().Clear();
    // A zero stamp is written and saved before each signal, so a non-zero one in the store
    // afterwards can come only from that signal. Without the save, the resume case would read the
    // stamp left by the pause case.
    Session().User().LastTimeLogOut = platform::DateTime(0, 0);
    Session().SaveData();
    c.send(*engine);
    EXPECT_EQ(Analytics().Events().size(), c.logsOut ? 1u : 0u) << c.what;
    const auto stored = Database::LoadData();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->User.LastTimeLogOut.UtcTicks() != 0, c.logsOut) << c.what << ": stamped and saved";
  }
  // Before any zone change the event reports the last completed stay: none.
  Analytics().Clear();
  engine->SendApplicationFocus(false);
  // Only travelling completes a stay, so the time reported here is zero although the session has
  // been running.
  EXPECT_EQ(std::get<double>(Analytics().Events()[0].parameters[1].value), 0.0);

  engine->SendApplicationQuit();
  const auto stored = Database::LoadData();
  EXPECT_EQ(stored->User.SessionPlayed, 1);
  // Instance is used here on purpose, not DirectInstance: it must return null during the quit
  // instead of providing a session.
  EXPECT_EQ(GameManager::Instance(), nullptr) << "no session is made while quitting";
}

TEST_F(GameManagerTest, TheSessionsMoneyGoesToTheOneWalletAndRefusalsAreAnnounced) {
  // An empty wallet: a game past the guided start, which would grant its money.
  Tamberlin::Data::GameplayData record;
  record.version = Tamberlin::Data::GameplayData::DataSchemaVersion;
  record.zoneUnlockStateBitSet.SetBit(0);
  record.TutorialFinished = true;
  // Saved before Launch, so that the session starts from this record and its wallet begins at
  // zero.
  Tamberlin::Data::Database::SaveGameplayData(record);
  ASSERT_TRUE(Launch());
  auto& listener = Create("Listener").AddComponent<MoneyListener>();
  EventGlobalManager::DirectInstance()->OnMoneyChange.AddListener(listener, &MoneyListener::OnMoneyChange);
  Tamberlin::Data::GameplayData& wallet = GameplayManager::Instance()->Data();
  std::vector<int> walletSeen;
  // Subscribing delivers the current value at once, which is the leading 0 in the expected list.
  // The refused payment adds no entry there, because the balance did not change.
  auto seen = wallet.MoneyObservable().Subscribe([&](int m) { walletSeen.push_back(m); });
  GameManager& session = Session();
  EXPECT_TRUE(session.AddMoney(50));
  // One more than the wallet holds: the payment is refused as a whole and the balance stays at 50.
  // The relay still reports it, as the false between the two true values.
  EXPECT_FALSE(session.SpendMoney(51));
  EXPECT_EQ(wallet.Money(), 50);
  EXPECT_TRUE(session.SpendMoney(50));
  EXPECT_EQ(wallet.Money(), 0);
  EXPECT_EQ(listener.heard, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(walletSeen, (std::vector<int>{0, 50, 0})) << "the record's observers hear every change";
  EXPECT_EQ(session.User().Money, 0) << "no second wallet";
}

TEST_F(GameManagerTest, TheSessionsMoneySaturatesAtTheLimitsOfAnInt) {
  ASSERT_TRUE(Launch());
  Tamberlin::Data::GameplayData& wallet = GameplayManager::Instance()->Data();
  struct Case {
    const char* what;
    std::vector<int> additions;
    int expected;
  };
  // INT32_MAX / 2 + 1 is 1073741824, and two of them make 2147483648, one more than an int can
  // hold, so the sum stops at 2147483647. In the last case the extra 1 is lost at the top, and -10
  // then counts from the limit itself, giving 2147483637.
  const Case cases[] = {
      {"past the top", {INT32_MAX - 5, 100}, INT32_MAX},
      {"two halves and more", {INT32_MAX / 2 + 1, INT32_MAX / 2 + 1, INT32_MAX}, INT32_MAX},
      {"back from the top", {INT32_MAX, 1, -10}, INT32_MAX - 10},
  };
  for (const Case& c : cases) {
    // Empties the wallet so that each case starts from zero, whatever the launch or the previous
    // case left in it.
    wallet.SubtractMoney(wallet.Money());
    // An addition cut off at the limit still counts as a success.
    for (int amount : c.additions) EXPECT_TRUE(Session().AddMoney(amount)) << c.what;
    EXPECT_EQ(wallet.Money(), c.expected) << c.what;
  }
}

TEST_F(GameManagerTest, GraphicQualityFollowsTheSettingOnEveryUpdate) {
  ASSERT_TRUE(Launch());
  platform::Screen& screen = engine->GetModule<platform::Screen>();
  EXPECT_EQ(screen.targetFrameRate(), 60) << "applied when the session started";
  EXPECT_EQ(screen.requestedWidth(), screen.width());
  Session().Setting().HighPerformance = false;
  // The new value has to be in the settings before the relay is raised, since listeners take it
  // from there. Turning high performance off halves the frame rate and both sides of the requested
  // resolution.
  EventGlobalManager::DirectInstance()->OnUpdateSetting.Invoke();
  EXPECT_EQ(screen.targetFrameRate(), 30);
  EXPECT_EQ(screen.requestedWidth(), screen.width() / 2);
  EXPECT_EQ(screen.requestedHeight(), screen.height() / 2);
}

TEST_F(GameManagerTest, SettingChangesReachTheAudioPlayer) {
  ASSERT_TRUE(Launch());
  AudioAssistant* audio = AudioAssistant::DirectInstance();
  ASSERT_NE(audio, nullptr);
  EXPECT_FLOAT_EQ(audio->SoundVolume(), 0.7f) << "applied when the session started";
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.5f);
  Session().Setting().SoundVolume = 0.2f;
  Session().Setting().MusicVolume = 0.9f;
  // One raise covers both volumes, so the two fields are written first.
  EventGlobalManager::DirectInstance()->OnUpdateSetting.Invoke();
  EXPECT_FLOAT_EQ(audio->SoundVolume(), 0.2f);
  EXPECT_FLOAT_EQ(audio->MusicVolume(), 0.9f);
}

TEST_F(GameManagerTest, TheSoundConfigurationChoosesTheClips) {
  ASSERT_TRUE(Launch());
  AudioAssistant* audio = AudioAssistant::DirectInstance();
  ASSERT_NE(audio, nullptr);
  platform::Audio& device = engine->GetModule<platform::Audio>();
  audio->Shot(SoundType::CashRegister);
  EXPECT_EQ(device.stats().lastOneShot, "CashRegister");
  // Sound.json lists no clip for the penguin's call: the button clip stands in.
  audio->Shot(SoundType::Penguin);
  // The loaded configuration, not the generated bank, decides here, and a type without a clip is
  // heard as the button instead of staying silent.
  EXPECT_EQ(device.stats().lastOneShot, "Button");
  // Its animals and music tracks go by the names it gives.
  audio->ShotAnimalSound("Lion");
  // The configuration maps the animal's name to a sound type, and that type's clip need not carry
  // the animal's name.
  EXPECT_EQ(device.stats().lastOneShot, "PolarBear");
  audio->PlayMusic("Map");
  EXPECT_EQ(device.CurrentMusic(), audio->Bank().Clip("bgm_map"));
  // Needed beside the comparison above, which would also hold if the track and the clip were both
  // null.
  EXPECT_NE(device.CurrentMusic(), nullptr);
}

TEST_F(GameManagerTest, VersionTextJoinsTheSettings) {
  ASSERT_TRUE(Launch());
  EXPECT_EQ(Session().GameVersion(), "1.0.1.0");
}

}  // namespace
