/*
 * Registers the file-backed scenes, Sandbox included, with the scene manager.
 */
#include "app/GameScenes.h"

#include <string>

#include "core/SceneIndex.h"
#include "platform/data/SceneFileSource.h"

void RegisterGameScenes(platform::SceneManager& scenes) {
  for (SceneIndex scene : {SceneIndex::Logo, SceneIndex::Splash, SceneIndex::Gameplay, SceneIndex::Gameplay2,
                           SceneIndex::Gameplay3, SceneIndex::Sandbox}) {
    // The enumerator gives both build index and name, so renaming one changes the registered name.
    platform::SceneFileSource::Register(scenes, static_cast<int>(scene), std::string(platform::EnumName(scene)));
  }
}
