/*
 * Fills the component registry with this layer's types, each under the text name by which data
 * files can refer to it.
 */
#include "core/CoreComponents.h"

#include "core/AudioAssistant.h"
#include "core/EventGlobalManager.h"
#include "core/GameManager.h"
#include "core/GameplayManager.h"
#include "core/LoadingManager.h"
#include "core/LogoSceneController.h"
#include "core/PushNotificationManager.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

// Has to run before a scene or prefab naming one of these is loaded. The strings are the link to
// those files, so renaming one means changing the files that use it.
void RegisterCoreComponents(platform::ComponentRegistry& registry) {
  registry.Register<GameManager>("GameManager");
  registry.Register<EventGlobalManager>("EventGlobalManager");
  registry.Register<LoadingManager>("LoadingManager");
  registry.Register<PushNotificationManager>("PushNotificationManager");
  registry.Register<LogoSceneController>("LogoSceneController");
  registry.Register<GameplayManager>("GameplayManager");
  registry.Register<AudioAssistant>("AudioAssistant");
}
