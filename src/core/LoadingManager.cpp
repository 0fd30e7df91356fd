/*
 * Runs a scene change from the announcement to the after-load action. LoadScene stores the action
 * and starts the coroutine, which holds the new scene back, feeds the progress bar and finally
 * looks the action up by scene. Stored actions stay in the map, so a later load of the same scene
 * runs them again unless they are replaced or cleared.
 */
#include "core/LoadingManager.h"

#include "core/EventGlobalManager.h"
#include "core/GameManager.h"
#include "core/IAdvertLayer.h"
#include "core/IPanelHost.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/data/ContentLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void LoadingManager::LoadScene(SceneIndex type, std::function<void()> action, bool overrideNullAction) {
  if (action || overrideNullAction) SetSceneAction(type, std::move(action));
  if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnStartLoadScene.Invoke();
  StartRoutine(LoadSceneRoutine(type));
}

void LoadingManager::SetSceneAction(SceneIndex type, std::function<void()> action) {
  _sceneLoadedSpecialAction[type] = std::move(action);
}

bool LoadingManager::AdsGateOpen() {
  const IAdvertLayer* ads = IAdvertLayer::Current();
  const bool shownFirstOpenAd = ads != nullptr && ads->ShowedFirstOpenAd();
  return !shownFirstOpenAd && GameManager::EnableAds();
}

platform::Routine LoadingManager::LoadSceneRoutine(SceneIndex type) {
  ++runningLoads;
  if (IPanelHost* panels = IPanelHost::Current()) panels->ResetLoadingProgress();
  co_await platform::Wait(StartDelay);

  platform::Engine* engine = platform::Engine::Current();
  std::shared_ptr<platform::AsyncOperation> operation = engine->Scenes().LoadSceneAsync(static_cast<int>(type));
  operation->allowSceneActivation = false;
  float timer = 0.0f;
  // An open adverts gate keeps the loop going even for a finished load; the timer then ends it.
  while (!operation->isDone() || AdsGateOpen()) {
    if (IPanelHost* panels = IPanelHost::Current()) panels->MoveLoadingProgress(operation->progress(), BarSpeed);
    if (AdsGateOpen()) {
      timer += platform::Time::deltaTime();
    } else {
      // With the gate closed, the timer jumps past AdsGateSeconds, so a load at 0.9 is activated
      // in this same pass.
      timer = 999.0f;
    }
    if (operation->progress() >= ActivationProgress && timer > AdsGateSeconds) {
      operation->allowSceneActivation = true;
      if (operation->isDone()) break;
    }
    // Leaving only the loop lets the steps below still lower runningLoads and fire
    // OnFinishLoadScene.
    if (operation->failed()) break;  // logged by the scene manager; the old scene stays
    co_await platform::NextFrame();
  }

  // Prefabs only the old scene used are let go.
  platform::ContentLibrary::ForgetUnusedPrefabs();
  if (IPanelHost* panels = IPanelHost::Current()) panels->MoveLoadingProgress(1.0f, FinishBarSpeed);
  co_await platform::Wait(FinishHold);

  // Lowered before the event and the action, so code they call sees IsLoading as false unless
  // another load is running.
  --runningLoads;
  if (EventGlobalManager* events = EventGlobalManager::Instance()) events->OnFinishLoadScene.Invoke();
  const auto it = _sceneLoadedSpecialAction.find(type);
  if (it != _sceneLoadedSpecialAction.end() && it->second) it->second();
}
