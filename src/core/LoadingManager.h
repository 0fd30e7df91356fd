#pragma once

#include <functional>
#include <map>

#include "core/SceneIndex.h"
#include "platform/routine/Routine.h"
#include "util/Singleton.h"

// Loads scenes behind the loading screen: the bar follows the load, the new
// scene is activated once it is ready (and, while adverts are on and the
// first app-open advert has not been shown, after at least ten seconds), then
// the screen closes and the scene's own after-load action runs.
class LoadingManager : public Singleton<LoadingManager> {
 public:
  static constexpr float StartDelay = 0.1f;
  static constexpr float BarSpeed = 0.15f;        // bar units per second while loading
  static constexpr float FinishBarSpeed = 3.0f;   // to the full bar once loaded
  static constexpr float FinishHold = 0.5f;       // full bar shown this long
  static constexpr float AdsGateSeconds = 10.0f;  // longest wait for the first app-open advert
  static constexpr float ActivationProgress = 0.9f;

  // Stores `action` for `type` when it is set or `overrideNullAction` (a null
  // action then clears the stored one); announces the load and starts it.
  void LoadScene(SceneIndex type, std::function<void()> action, bool overrideNullAction);
  void SetSceneAction(SceneIndex type, std::function<void()> action);

  bool IsLoading() const { return runningLoads > 0; }

 private:
  platform::Routine LoadSceneRoutine(SceneIndex type);
  // Open while adverts are on and the first app-open advert has not been shown.
  static bool AdsGateOpen();

  std::map<SceneIndex, std::function<void()>> _sceneLoadedSpecialAction;
  int runningLoads = 0;
};
