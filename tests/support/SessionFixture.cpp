/*
 * Runs the whole game headless, from the logo scene to a playable zone, and can end it by quitting
 * or by a kill. Each restart replaces both the engine and the installed preferences, but the data
 * folder lives as long as the fixture, so a new engine starts from what was stored. The order in
 * which the two are replaced decides where late saves go.
 */
#include "support/SessionFixture.h"

#include "app/GameScenes.h"
#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "core/LoadingManager.h"
#include "core/SceneIndex.h"
#include "platform/core/Scene.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/Prefs.h"
#include "platform/services/Analytics.h"
#include "platform/services/LocalNotifications.h"
#include "platform/services/NullAnalytics.h"
#include "platform/services/NullLocalNotifications.h"

namespace testing_support {

SessionFixture::SessionFixture() {
  platform::ContentLibrary::SetRoot(QUENBY_SOURCE_DIR "/data");
  // These settings are static, so values from an earlier test in the same process would otherwise
  // carry over.
  GameManager::SetEnableAds(false);
  GameManager::SetStartZoneOverride(std::nullopt);
  GameManager::SetGameplaySceneOverride(std::nullopt);
  StartEngine();
}

SessionFixture::~SessionFixture() {
  // Scenes unload (and save) while the stored preferences still exist.
  engine.reset();
  platform::Prefs::Install(nullptr);
  GameManager::SetEnableAds(false);
  GameManager::SetStartZoneOverride(std::nullopt);
}

void SessionFixture::StartEngine() {
  platform::Prefs::Install(std::make_unique<platform::Prefs>(data.path()));
  // As the game does: saves are written on the store's own thread.
  platform::Prefs::Current().WriteInBackground(true);
  RegisterGameScenes(engine->Scenes());
}

void SessionFixture::QuitAndRestart() {
  // The quit message needs a living engine. The preferences are not swapped until StartEngine, so
  // saves made while quitting or tearing down still go to the data folder.
  engine->SendApplicationQuit();
  engine.reset();
  engine = std::make_unique<platform::Engine>();
  StartEngine();
}

void SessionFixture::KillAndRestart() {
  // What the dying engine still saves goes where nothing reads it again.
  platform::Prefs::Install(std::make_unique<platform::Prefs>(data / "after-the-kill"));
  engine.reset();
  engine = std::make_unique<platform::Engine>();
  StartEngine();
}

bool SessionFixture::Launch() {
  if (!engine->Scenes().LoadSceneNow(static_cast<int>(SceneIndex::Logo))) return false;
  GameManager* session = nullptr;
  // Waits up to 600 frames for the session to exist, since the zone to expect is read from its
  // data; the zone then has its own limit of 1800 frames.
  if (!StepUntil(60 * 10, [&] { return (session = GameManager::DirectInstance()) != nullptr; })) return false;
  return StepUntilZonePlayable(session->data.User.CurrentGameplaySceneIndex);
}

bool SessionFixture::StepUntilZonePlayable(int zone, int maxFrames) {
  return StepUntil(maxFrames, [&] {
    GameplayManager* hub = GameplayManager::Instance();
    LoadingManager* loading = LoadingManager::DirectInstance();
    return hub != nullptr && hub->ZoneID() == zone && loading != nullptr && !loading->IsLoading();
  });
}

GameplayManager* SessionFixture::Hub() const { return GameplayManager::Instance(); }

platform::NullAnalytics& SessionFixture::Analytics() const {
  // The cast is unchecked: it holds only while the null backend is the one installed.
  return static_cast<platform::NullAnalytics&>(engine->GetModule<platform::Analytics>().Backend());
}

platform::NullLocalNotifications& SessionFixture::Notifications() const {
  return static_cast<platform::NullLocalNotifications&>(engine->GetModule<platform::LocalNotifications>().Backend());
}

}  // namespace testing_support
