/*
 * Prepares what the engine needs before the first scene is loaded: the component types that files
 * may name, and the scenes themselves.
 */
#include "core/GameContent.h"

#include "core/CoreComponents.h"
#include "core/SceneIndex.h"
#include "data/DataComponents.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/SceneFileSource.h"
#include "platform/nav/NavComponents.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "progression/scenery/SceneryComponents.h"
#include "ui/UiPanelComponents.h"

// Each layer adds its own types to the one shared registry; a new layer with components needs its
// call here.
void RegisterGameComponents() {
  platform::ComponentRegistry& registry = platform::ComponentRegistry::Instance();
  platform::RegisterRenderComponents(registry);
  platform::RegisterNavComponents(registry);
  platform::ui::RegisterUiComponents(registry);
  RegisterDataComponents(registry);
  RegisterCoreComponents(registry);
  RegisterUiPanelComponents(registry);
  RegisterSceneryComponents(registry);
}

// A scene is registered under its enum number, with the enumerator's name passed on as text, so
// renaming an enumerator changes the name asked for. A new scene must be added to this list to be
// loadable by number.
void RegisterGameScenes(platform::SceneManager& scenes) {
  for (SceneIndex scene :
       {SceneIndex::Logo, SceneIndex::Splash, SceneIndex::Gameplay, SceneIndex::Gameplay2, SceneIndex::Gameplay3}) {
    platform::SceneFileSource::Register(scenes, static_cast<int>(scene), std::string(platform::EnumName(scene)));
  }
}
